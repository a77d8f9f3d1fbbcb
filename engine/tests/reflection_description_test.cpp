// Run-time descriptions of classes: fields, properties and methods in declaration order over a
// class and its bases, exact types, invokers, values, class lookups, components by name.

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/reflection/Value.h"
#include "engine/testing/EngineTest.h"

namespace engine {
namespace {

using reflection::ArgumentError;
using reflection::ClassBuilder;
using reflection::ClassOf;
using reflection::TypeOf;
using reflection::Value;
using ::testing::ElementsAre;

// A record the game defines; carried through values opaquely.
struct Hit {
    // The defaulted comparison checks damage and source. Values holding a Hit rely on it to
    // compare by contents, so Hit{1, "x"} and Hit{2, "x"} differ.
    int damage = 0;
    std::string source;
    friend bool operator==(const Hit&, const Hit&) = default;
};

// Counts the runs of Unit::Describe over the whole process and is not reset between tests. The
// expected count of 1 therefore holds only while a description, once built, is kept.
int describeCalls = 0;

class Unit : public MonoBehaviour {
public:
    // The order of these calls is the order in which the members are listed, so moving a line
    // changes what the listing test sees.
    static void Describe(ClassBuilder<Unit, MonoBehaviour>& c) {
        ++describeCalls;
        c.field("health", &Unit::health);
        c.field("title", &Unit::title);
        c.field("secret", &Unit::secret).nonPublic();
        c.staticField("count", &Unit::count);
        // Only a getter is given, which makes the property read-only: setting it throws
        // ArgumentError.
        c.property("alive", &Unit::alive);
        // The parameter name is supplied by hand because C++ does not keep it in the function's
        // type. It appears in signature() as "void Damage(float amount)".
        c.method("Damage", &Unit::Damage).parameterNames({"amount"});
        // The published name need not be the C++ name. Text is published as "Describe", a name the
        // static function above already uses in this class.
        c.method("Describe", &Unit::Text);
        c.method("Follow", &Unit::Follow);
        c.method("Take", &Unit::Take);
        c.method("Twice", &Unit::Twice);
    }

    float health = 10.0f;
    std::string title = "unit";
    static inline int count = 0;
    bool alive() const { return health > 0.0f; }

    void Damage(float amount) { health -= amount; }
    // The cast drops the fraction, so a health of 7.5 reads as "unit:7".
    std::string Text() const { return title + ":" + std::to_string(static_cast<int>(health)); }
    void Follow(Component* target) { followed = target; }
    void Take(const Hit& hit) { health -= static_cast<float>(hit.damage); }
    static int Twice(int x) { return 2 * x; }

    Component* followed = nullptr;

private:
    int secret = 7;
};

class Soldier : public Unit {
public:
    // The second template argument names the base whose members follow this class's own in the
    // listings.
    static void Describe(ClassBuilder<Soldier, Unit>& c) {
        c.field("ammo", &Soldier::ammo);
        c.field("squad", &Soldier::squad);
        c.method("Damage", &Soldier::Damage);  // redeclared: hides Unit's
        c.method("Reload", &Soldier::Reload);
    }
    int ammo = 30;
    Ref<Transform> squad;
    // Not virtual, so it hides Unit's version and does not override it. Which one runs depends on
    // the class through which the method was looked up.
    void Damage(float amount) { health -= amount / 2.0f; }
    void Reload(int rounds) { ammo += rounds; }
};

// No description of its own: known by name, with Unit as its base.
class Recruit : public Soldier {};

// It cannot be instantiated, so its description has to be built from the type alone. Concrete
// supplies the override that a call through that description must reach.
class Abstract : public MonoBehaviour {
public:
    static void Describe(ClassBuilder<Abstract, MonoBehaviour>& c) {
        c.field("level", &Abstract::level);
        c.method("Pure", &Abstract::Pure);
    }
    virtual void Pure() = 0;
    int level = 1;
};

class Concrete : public Abstract {
public:
    void Pure() override { ++calls; }
    int calls = 0;
};

// Keeps the order of the list, so that a matcher can check declaration order as well as content.
std::vector<std::string> Names(const std::vector<const reflection::FieldInfo*>& list) {
    std::vector<std::string> out;
    for (const auto* f : list) out.push_back(f->name());
    return out;
}

using ReflectionDescriptionTest = testing::EngineTest;

TEST_F(ReflectionDescriptionTest, ClassListsItsOwnMembersThenItsBasesInDeclarationOrder) {
    const reflection::ClassInfo& soldier = ClassOf<Soldier>();
    EXPECT_EQ(soldier.name(), "Soldier");
    EXPECT_EQ(soldier.base(), &ClassOf<Unit>());
    EXPECT_EQ(ClassOf<Unit>().base(), &ClassOf<MonoBehaviour>());
    // Soldier's two fields come first, then Unit's four. Non-public and static fields are listed
    // along with the others.
    EXPECT_THAT(Names(soldier.fields()), ElementsAre("ammo", "squad", "health", "title", "secret", "count"));
    // A superset check, because the engine's base classes may publish further properties; neither
    // their number nor their order is fixed here.
    EXPECT_THAT(Names(soldier.properties()), ::testing::IsSupersetOf({"alive", "enabled", "name"}));
    // declaredFields() leaves out the bases: just ammo and squad remain of the six.
    EXPECT_EQ(soldier.declaredFields().size(), 2u);
    EXPECT_FALSE(soldier.findField("secret")->isPublic());
    EXPECT_TRUE(soldier.findField("count")->isStatic());
    EXPECT_EQ(&soldier.findField("health")->declaringClass(), &ClassOf<Unit>());

    // Methods: the class's own first; the redeclared Damage hides the base's in lookups.
    EXPECT_EQ(soldier.methods()[0]->name(), "Damage");
    EXPECT_EQ(soldier.methods()[1]->name(), "Reload");
    // The full list still holds both Damage methods, Soldier's at index 0 and Unit's at index 2.
    // Hiding applies to lookups by name, where one of them is left.
    EXPECT_EQ(soldier.methods()[2]->name(), "Damage");
    EXPECT_EQ(&soldier.methods()[2]->declaringClass(), &ClassOf<Unit>());
    ASSERT_EQ(soldier.findMethods("Damage").size(), 1u);
    EXPECT_EQ(&soldier.findMethod("Damage")->declaringClass(), &ClassOf<Soldier>());
    EXPECT_EQ(ClassOf<Unit>().findMethod("Damage")->signature(), "void Damage(float amount)");
    EXPECT_NE(soldier.findMethod("OnLevelWasLoaded"), nullptr) << "the engine's messages are inherited";

    // Derivation and lookups by name; a description is built once.
    EXPECT_TRUE(soldier.isDerivedFrom(ClassOf<Component>()));
    EXPECT_TRUE(soldier.isA(soldier));
    // isDerivedFrom is strict while isA also accepts the class itself.
    EXPECT_FALSE(soldier.isDerivedFrom(soldier));
    EXPECT_FALSE(ClassOf<Unit>().isA(soldier));
    EXPECT_EQ(reflection::FindClass("Soldier"), &soldier);
    EXPECT_EQ(reflection::FindClass(soldier.fullName()), &soldier);
    EXPECT_EQ(reflection::FindClass("NoSuchClass"), nullptr);
    // Describing Soldier needed Unit as its base, which ran Unit::Describe once. Asking for Unit
    // again below, const or not, must reuse that result.
    EXPECT_EQ(describeCalls, 1);
    ClassOf<Unit>();
    ClassOf<const Unit>();
    EXPECT_EQ(describeCalls, 1);
}

// An abstract class keeps its own description, and a class below it inherits what it publishes.
TEST_F(ReflectionDescriptionTest, AnAbstractClassPublishesItsMembers) {
    const reflection::ClassInfo& abstract = ClassOf<Abstract>();
    EXPECT_TRUE(abstract.isDescribed());
    EXPECT_EQ(abstract.base(), &ClassOf<MonoBehaviour>());
    ASSERT_NE(abstract.findField("level"), nullptr);
    ASSERT_NE(abstract.findMethod("Pure"), nullptr);

    GameObject* go = GameObject::Create("A");
    Concrete* concrete = go->AddComponent<Concrete>();
    // This overload takes an object and goes by its run-time class, here Concrete, which has no
    // description of its own and so has Abstract as its base.
    const reflection::ClassInfo& type = reflection::ClassOf(*concrete);
    EXPECT_EQ(type.base(), &abstract);
    // The method is found on the abstract base and was registered as a pointer to a virtual
    // member, so calling it dispatches to Concrete::Pure.
    type.findMethod("Pure")->invoke(concrete, {});
    EXPECT_EQ(concrete->calls, 1) << "the call reaches the override";
}

TEST_F(ReflectionDescriptionTest, UndescribedClassesAreKnownExactlyWithTheirNearestDescribedBase) {
    const reflection::ClassInfo& recruit = ClassOf<Recruit>();
    EXPECT_EQ(recruit.name(), "Recruit");
    // Recruit inherits Soldier's static Describe under C++ name lookup, yet that does not count as
    // a description of Recruit.
    EXPECT_FALSE(recruit.isDescribed());
    EXPECT_EQ(recruit.base(), &ClassOf<Soldier>());
    EXPECT_EQ(recruit.findField("ammo")->name(), "ammo");

    GameObject* go = GameObject::Create("Camp");
    // Held as a Soldier* on purpose: an answer based on the static type would be Soldier, and the
    // check below would fail.
    Soldier* s = go->AddComponent<Recruit>();
    EXPECT_EQ(&reflection::ClassOf(*s), &recruit) << "the run-time class is exact";
    EXPECT_EQ(&reflection::ClassOf(*go->transform()), &ClassOf<Transform>());

    // A class never named statically (added as a plain pointer) gets a description at run time.
    struct Stranger : public Unit {};
    // The unique_ptr<Component> hides the concrete type from AddComponent, so the class can be
    // recognised only from the object itself.
    Component* stranger = go->AddComponent(std::unique_ptr<Component>(new Stranger()));
    const reflection::ClassInfo& found = reflection::ClassOf(*stranger);
    EXPECT_EQ(found.name(), "Stranger");
    EXPECT_EQ(found.base(), &ClassOf<Unit>());
    // A second request returns the same object, so descriptions made at run time can be compared
    // by address like the others.
    EXPECT_EQ(&reflection::ClassOf(*stranger), &found);
}

TEST_F(ReflectionDescriptionTest, InvokersTakeExactTypesAndRefuseOthers) {
    GameObject* go = GameObject::Create("U");
    Unit* unit = go->AddComponent<Unit>();
    const reflection::ClassInfo& type = ClassOf<Unit>();
    const reflection::MethodInfo& damage = *type.findMethod("Damage");

    // 10 - 2.5 leaves 7.5, the value that must survive the refused calls below.
    damage.invoke(unit, {Value(2.5f)});
    EXPECT_FLOAT_EQ(unit->health, 7.5f);

    struct Refused {
        const char* label;
        std::vector<Value> args;
    };
    // Arguments are not converted, even where C++ would do it silently: an int 2 or a double 2.5
    // is refused for a float parameter. The count must match as well.
    for (const Refused& r : std::vector<Refused>{{"int for float", {Value(2)}},
                                                 {"double for float", {Value(2.5)}},
                                                 {"no argument", {}},
                                                 {"two arguments", {Value(1.0f), Value(1.0f)}},
                                                 {"string", {Value("x")}}}) {
        // accepts and invoke must agree, so a caller can ask first and avoid the exception.
        EXPECT_FALSE(damage.accepts(r.args)) << r.label;
        EXPECT_THROW(damage.invoke(unit, r.args), ArgumentError) << r.label;
    }
    EXPECT_FLOAT_EQ(unit->health, 7.5f) << "refused calls change nothing";
    EXPECT_THROW(damage.invoke(go, {Value(1.0f)}), ArgumentError) << "a target of another class";
    // A null target is an error for an instance method, whereas the static Twice below is invoked
    // with null.
    EXPECT_THROW(damage.invoke(nullptr, {Value(1.0f)}), ArgumentError);

    EXPECT_EQ(type.findMethod("Describe")->invoke(unit).get<std::string>(), "unit:7");
    EXPECT_EQ(&type.findMethod("Describe")->resultType(), &TypeOf<std::string>());
    EXPECT_EQ(type.findMethod("Twice")->invoke(nullptr, {Value(21)}).get<int>(), 42) << "static method";

    // Object parameters take null or an object of the class or a class derived from it.
    const reflection::MethodInfo& follow = *type.findMethod("Follow");
    // The parameter is a Component* and the argument a Transform, which is accepted as a derived
    // class.
    follow.invoke(unit, {Value(go->transform())});
    EXPECT_EQ(unit->followed, go->transform());
    follow.invoke(unit, {Value(nullptr)});
    EXPECT_EQ(unit->followed, nullptr);
    EXPECT_THROW(follow.invoke(unit, {Value(go)}), ArgumentError) << "a GameObject is no component";

    // A record of the game's own type, by exact type.
    type.findMethod("Take")->invoke(unit, {Value(Hit{5, "trap"})});
    // The hit's damage of 5 comes off the 7.5 left above.
    EXPECT_FLOAT_EQ(unit->health, 2.5f);
    EXPECT_THROW(type.findMethod("Take")->invoke(unit, {Value(5)}), ArgumentError);
}

TEST_F(ReflectionDescriptionTest, FieldsAndPropertiesReadAndWriteExactTypes) {
    GameObject* go = GameObject::Create("S");
    Soldier* soldier = go->AddComponent<Soldier>();
    const reflection::ClassInfo& type = ClassOf<Soldier>();

    EXPECT_EQ(type.findField("health")->get(soldier), Value(10.0f));
    // The literal is stored in the value as a std::string, which is why it fits the title field
    // exactly.
    type.findField("title")->set(soldier, Value("sergeant"));
    EXPECT_EQ(soldier->title, "sergeant");
    EXPECT_THROW(type.findField("health")->set(soldier, Value(3)), ArgumentError);
    // Reading checks the target's class just as writing does.
    EXPECT_THROW(type.findField("health")->get(go), ArgumentError);
    // address gives direct access to the field's storage, and null if the requested type is not
    // exactly the field's. Test the result before using it unless the type is certain.
    EXPECT_EQ(*type.findField("ammo")->address<int>(soldier), 30);
    EXPECT_EQ(type.findField("ammo")->address<float>(soldier), nullptr) << "storage is typed exactly";

    // An object field takes objects of its class; a wrong class is refused.
    type.findField("squad")->set(soldier, Value(go->transform()));
    EXPECT_EQ(soldier->squad.get(), go->transform());
    EXPECT_THROW(type.findField("squad")->set(soldier, Value(go)), ArgumentError);
    // The field is a Ref<Transform> but its value reads back as a plain Transform*, since both
    // describe as one type.
    EXPECT_EQ(type.findField("squad")->get(soldier).get<Transform*>(), go->transform());

    // A static field needs no object, so null is a valid target here.
    type.findField("count")->set(nullptr, Value(4));
    EXPECT_EQ(Unit::count, 4);
    // count is shared by every Unit and would carry the 4 into later tests.
    Unit::count = 0;

    EXPECT_EQ(type.findProperty("alive")->get(soldier), Value(true));
    EXPECT_TRUE(type.findProperty("alive")->isReadOnly());
    EXPECT_THROW(type.findProperty("alive")->set(soldier, Value(false)), ArgumentError);

    // The engine's own classes publish properties too.
    const reflection::FieldInfo& position = *reflection::ClassOf(*go->transform()).findProperty("position");
    // Properties are described by FieldInfo too, so get and set work on them as on fields, here
    // through the setter of an engine class.
    position.set(go->transform(), Value(Vector3(1, 2, 3)));
    EXPECT_EQ(go->transform()->position(), Vector3(1, 2, 3));
    reflection::ClassOf(*soldier).findProperty("enabled")->set(soldier, Value(false));
    EXPECT_FALSE(soldier->enabled());
}

TEST_F(ReflectionDescriptionTest, ValuesKeepExactTypesAndCompareByContents) {
    // A pointer, a pointer to const and a Ref to one class share a single type description, so
    // comparing addresses is enough to compare types.
    EXPECT_EQ(&TypeOf<Transform*>(), &TypeOf<Ref<Transform>>());
    EXPECT_EQ(&TypeOf<const Transform*>(), &TypeOf<Transform*>());
    EXPECT_EQ(&TypeOf<const Vector3&>(), &TypeOf<Vector3>());
    EXPECT_NE(&TypeOf<int>(), &TypeOf<float>());
    // The name is that of the class alone, without a star for the pointer.
    EXPECT_EQ(TypeOf<Transform*>().name(), "Transform");
    EXPECT_EQ(TypeOf<Hit>().name(), "Hit");
    EXPECT_EQ(TypeOf<std::string>().name(), "string");

    struct Case {
        Value a, b;
        bool equal;
    };
    // Type comes before content, so int 1 and float 1 differ. Vectors compare exactly: 3.000001f
    // is a different float from 3, and no tolerance hides that. A value holding nothing is not the
    // same as one holding a null object.
    for (const Case& c : std::vector<Case>{{Value(1), Value(1), true},
                                           {Value(1), Value(1.0f), false},
                                           {Value("a"), Value(std::string("a")), true},
                                           {Value(Vector3(1, 2, 3)), Value(Vector3(1, 2, 3)), true},
                                           {Value(Vector3(1, 2, 3)), Value(Vector3(1, 2, 3.000001f)), false},
                                           {Value(Hit{1, "x"}), Value(Hit{1, "x"}), true},
                                           {Value(Hit{1, "x"}), Value(Hit{2, "x"}), false},
                                           {Value(), Value(), true},
                                           {Value(), Value(nullptr), false}})
        EXPECT_EQ(c.a == c.b, c.equal) << c.a.typeName() << " vs " << c.b.typeName();

    Value hit(Hit{3, "mine"});
    EXPECT_EQ(hit.get<Hit>().source, "mine");
    EXPECT_THROW(hit.get<int>(), reflection::BadValueAccess);
    // Reading does not convert numbers either, so an int read as float throws.
    EXPECT_THROW(Value(1).get<float>(), reflection::BadValueAccess);

    // An object reference reads as its class and its bases, and as null once destroyed.
    GameObject* go = GameObject::Create("V");
    Value held(go->transform());
    EXPECT_TRUE(held.is<Component*>());
    EXPECT_FALSE(held.is<GameObject*>());
    EXPECT_EQ(held.get<Component*>(), go->transform());
    EXPECT_THROW(held.get<GameObject*>(), reflection::BadValueAccess);
    // Destroying the object takes its transform with it. The value must notice this, since a bare
    // pointer would dangle here.
    Object::DestroyImmediate(go);
    EXPECT_EQ(held.object(), nullptr);
    // A destroyed reference gives null when read as its own class; it does not throw the way a
    // wrong type does.
    EXPECT_EQ(held.get<Transform*>(), nullptr);
}

TEST_F(ReflectionDescriptionTest, ComponentsAreAddedAndFoundByClassName) {
    // Makes sure that the class is described before it is asked for by name below. Its base Unit
    // is described along with it.
    ClassOf<Soldier>();
    GameObject* go = GameObject::Create("Barracks");
    Component* added = go->AddComponent("Soldier");
    ASSERT_NE(added, nullptr);
    // The result has only the static type Component*, so the cast proves that a real Soldier was
    // made.
    EXPECT_NE(dynamic_cast<Soldier*>(added), nullptr);
    EXPECT_EQ(go->GetComponent("Soldier"), added);
    EXPECT_EQ(go->GetComponent("Unit"), added) << "a base class name finds the derived component";
    EXPECT_EQ(go->GetComponent("Transform"), go->transform());
    // Asked on a component, the lookup searches the object that component belongs to.
    EXPECT_EQ(go->transform()->GetComponent("Soldier"), added);
    EXPECT_EQ(go->GetComponent("Nobody"), nullptr);

    // A component added by name can be copied like any other.
    static_cast<Soldier*>(added)->ammo = 3;
    // The ammo of 3 differs from the default 30, so the check below tells a copied field from a
    // freshly constructed one.
    GameObject* copy = Object::Instantiate(go);
    ASSERT_NE(copy->GetComponent<Soldier>(), nullptr);
    EXPECT_EQ(copy->GetComponent<Soldier>()->ammo, 3);

    // Captures the log so that each refusal can be checked for exactly one error next to its null
    // result.
    LogCapture log;
    for (const char* refused : {"Nobody", "GameObject", "Transform", "Abstract", "MonoBehaviour"}) {
        // Makes Abstract a known class, so that it is not refused merely because its name was not
        // found.
        ClassOf<Abstract>();
        // Cleared for each name, otherwise the errors would add up and the count of 1 would hold
        // for the first name only.
        log.clear();
        EXPECT_EQ(go->AddComponent(refused), nullptr) << refused;
        EXPECT_EQ(log.count(LogType::Error), 1) << refused;
    }
    // The transform and the Soldier: none of the refused names left a component behind.
    EXPECT_EQ(go->componentCount(), 2);
}

}  // namespace
}  // namespace engine
