// Delegates: ordered chains of (function, target) entries with last-result invocation, equality,
// removal of one entry, listing, checked targets and binding to described methods.

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/reflection/Delegate.h"
#include "engine/testing/EngineTest.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

// Shared log that the Listener methods and Doubled append to when they run, so a test can check
// which entries ran and in what order. It outlives a single test, which is why the fixture's SetUp
// empties it.
std::vector<std::string> calls;

class Listener : public MonoBehaviour {
public:
    // The names given here are the ones findMethod looks up, and the one an entry bound by member
    // pointer reports as its functionName(). Hear is private; its address can be taken here
    // because Describe is itself a member.
    static void Describe(reflection::ClassBuilder<Listener, MonoBehaviour>& c) {
        c.method("Answer", &Listener::Answer);
        c.method("Note", &Listener::Note);
        c.method("Hear", &Listener::Hear).nonPublic();
        c.method("Watch", &Listener::Watch);
    }
    std::string label = "l";
    // The offset makes the result tell which listener answered: with offset 100, Answer(5) gives
    // 105.
    int Answer(int x) {
        calls.push_back(label + ".Answer");
        return x + offset;
    }
    void Note(const std::string& text) { calls.push_back(label + ".Note(" + text + ")"); }
    void Watch(Ref<GameObject> target) { calls.push_back(label + ".Watch(" + target->name() + ")"); }
    int offset = 0;

private:
    void Hear(const std::string& text) { calls.push_back(label + ".Hear(" + text + ")"); }
};

int Doubled(int x) {
    calls.push_back("Doubled");
    return 2 * x;
}

class DelegateTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        calls.clear();
    }
    // Each listener gets a GameObject of its own, so destroying one object leaves the other
    // listeners alive. The label has to be set for the log lines to tell the listeners apart.
    Listener* listener(const std::string& label, int offset) {
        auto* l = GameObject::Create(label)->AddComponent<Listener>();
        l->label = label;
        l->offset = offset;
        return l;
    }
};

using IntDelegate = Delegate<int(int)>;

TEST_F(DelegateTest, ChainRunsInOrderAndYieldsTheLastResult) {
    Listener* a = listener("a", 1);
    Listener* b = listener("b", 100);
    IntDelegate d = IntDelegate::Method(a, &Listener::Answer);
    d += IntDelegate::Function(&Doubled, "Doubled", "Helpers");
    d += IntDelegate::Method(b, &Listener::Answer);
    // The entries return 6, 10 and 105 in turn. Each gets the original argument 5, not the
    // previous result, and the caller sees the last value.
    EXPECT_EQ(d(5), 105);
    EXPECT_THAT(calls, ElementsAre("a.Answer", "Doubled", "b.Answer"));
    EXPECT_EQ(IntDelegate()(5), 0) << "an empty delegate answers the default";

    // Entries list their targets and function names.
    ASSERT_EQ(d.count(), 3);
    EXPECT_EQ(d.entries()[0].target(), a);
    EXPECT_EQ(d.entries()[0].functionName(), "Answer") << "named by the class's description";
    EXPECT_EQ(d.entries()[0].className(), "Listener");
    EXPECT_TRUE(d.entries()[1].isStatic());
    // A static entry has no target, so a null target() alone does not mean that the target was
    // destroyed; isStatic() and targetDestroyed() tell the two cases apart.
    EXPECT_EQ(d.entries()[1].target(), nullptr);
    EXPECT_EQ(d.entries()[1].functionName(), "Doubled");
    EXPECT_EQ(d.entries()[1].className(), "Helpers");

    // The second argument becomes part of the reported name: "Start" is listed as "<Start>lambda".
    IntDelegate lambda = IntDelegate::Lambda([](int x) { return -x; }, "Start");
    EXPECT_TRUE(lambda.entries()[0].isAnonymous());
    EXPECT_EQ(lambda.entries()[0].functionName(), "<Start>lambda");
    EXPECT_EQ(lambda(3), -3);
}

TEST_F(DelegateTest, EqualEntriesAreTheSameFunctionOnTheSameTargetAndRemovalTakesTheLast) {
    Listener* a = listener("a", 1);
    Listener* b = listener("b", 2);
    const IntDelegate onA = IntDelegate::Method(a, &Listener::Answer);
    EXPECT_EQ(onA, IntDelegate::Method(a, &Listener::Answer));
    EXPECT_NE(onA, IntDelegate::Method(b, &Listener::Answer));
    EXPECT_EQ(onA, IntDelegate::FromMethod(a, *reflection::ClassOf<Listener>().findMethod("Answer")))
        << "bound by name or by function, the entry is the same";
    // Both calls of make return the same closure type, so the inequality below shows that entries
    // are not matched by type.
    auto make = [] { return [](int x) { return x; }; };
    EXPECT_NE(IntDelegate::Lambda(make()), IntDelegate::Lambda(make())) << "each anonymous entry is its own";

    // Two equal entries: one removal leaves one, and it takes the most recently added.
    IntDelegate d = onA + IntDelegate::Method(b, &Listener::Answer) + onA;
    // The chain is a, b, a before this. Taking the last match leaves a, b; taking the first would
    // leave b, a, which the two target checks would catch.
    d -= onA;
    ASSERT_EQ(d.count(), 2);
    EXPECT_EQ(d.entries()[0].target(), a);
    EXPECT_EQ(d.entries()[1].target(), b);
    d -= onA;
    ASSERT_EQ(d.count(), 1);
    EXPECT_EQ(d.entries()[0].target(), b);
    d -= onA;
    EXPECT_EQ(d.count(), 1) << "removing what is not there changes nothing";
    // remove takes a single entry and reports whether it took one out. A delegate left without
    // entries compares equal to nullptr.
    EXPECT_TRUE(d.remove(d.entries()[0]));
    EXPECT_TRUE(d == nullptr);

    // Removing a chain removes its last occurrence as a run.
    IntDelegate onB = IntDelegate::Method(b, &Listener::Answer);
    IntDelegate run = onA + onB;
    IntDelegate chain = run + onA + run;
    // The chain is a, b, a, a, b and the run a, b matches at index 0 and at index 3. Dropping the
    // later match leaves a, b, a; dropping the earlier one would leave a, a, b.
    chain -= run;
    ASSERT_EQ(chain.count(), 3);
    EXPECT_EQ(chain, onA + onB + onA);
}

TEST_F(DelegateTest, DestroyedTargetsAreSkippedAndCopiesDoNotChangeUnderACall) {
    Listener* a = listener("a", 1);
    Listener* b = listener("b", 10);
    IntDelegate d = IntDelegate::Method(a, &Listener::Answer) + IntDelegate::Method(b, &Listener::Answer);
    // The component goes with its object at once, so b dangles from here on and must not be used
    // again.
    Object::DestroyImmediate(b->gameObject());
    EXPECT_EQ(d(1), 2) << "the destroyed target's entry does not run";
    EXPECT_THAT(calls, ElementsAre("a.Answer"));
    // Destruction does not shorten the chain: the entry stays listed and is passed over when the
    // delegate is called.
    ASSERT_EQ(d.count(), 2);
    EXPECT_TRUE(d.entries()[1].targetDestroyed());
    EXPECT_EQ(d.entries()[1].target(), nullptr);
    // The result is the number of entries taken out, here the one bound to a.
    EXPECT_EQ(d.removeTarget(a), 1);

    // A lambda tied to a target goes quiet with it, too.
    GameObject* holder = GameObject::Create("holder");
    IntDelegate tied = IntDelegate::Lambda(holder, [](int x) { return x + 1; });
    EXPECT_EQ(tied(1), 2);
    Object::DestroyImmediate(holder);
    // With its one entry skipped, the call has no result to pass on and yields the default int, as
    // an empty delegate does.
    EXPECT_EQ(tied(1), 0);

    // A handler that changes the delegate during a call does not change that call.
    Delegate<void()> chainOfTwo;
    int runs = 0;
    // This lambda clears the very delegate that is running it. The call must therefore hold on to
    // its entries itself; reading them from chainOfTwo as it goes would lose the second handler.
    chainOfTwo += Delegate<void()>::Lambda([&] {
        ++runs;
        chainOfTwo = nullptr;
    });
    chainOfTwo += Delegate<void()>::Lambda([&] { ++runs; });
    chainOfTwo();
    // Both handlers ran although the first cleared the chain, and the clearing shows once the call
    // is over.
    EXPECT_EQ(runs, 2);
    EXPECT_TRUE(chainOfTwo.empty());
}

TEST_F(DelegateTest, DescribedMethodsBindOnlyWithExactlyTheDelegatesTypes) {
    Listener* a = listener("a", 0);
    const reflection::ClassInfo& type = reflection::ClassOf<Listener>();
    using TextDelegate = Delegate<void(const std::string&)>;
    EXPECT_TRUE(TextDelegate::Fits(*type.findMethod("Note")));
    EXPECT_TRUE(TextDelegate::Fits(*type.findMethod("Hear"))) << "non-public methods bind too";
    EXPECT_TRUE(Delegate<void(std::string)>::Fits(*type.findMethod("Note"))) << "const& and by value describe alike";
    EXPECT_FALSE(Delegate<void(int)>::Fits(*type.findMethod("Note")));
    // The return type counts as well as the parameters: Note returns void, so an int delegate does
    // not fit.
    EXPECT_FALSE(Delegate<int(const std::string&)>::Fits(*type.findMethod("Note")));
    // A mismatch throws at binding time, so it does not wait for the first call to show up.
    EXPECT_THROW(Delegate<void(int)>::FromMethod(a, *type.findMethod("Note")), reflection::ArgumentError);
    // The signature fits here, but the target is a GameObject and not a Listener, so the target's
    // class is checked too.
    EXPECT_THROW(TextDelegate::FromMethod(a->gameObject(), *type.findMethod("Note")), reflection::ArgumentError);

    TextDelegate d = TextDelegate::FromMethod(a, *type.findMethod("Note"));
    d += TextDelegate::FromMethod(a, *type.findMethod("Hear"));
    d("hi");
    Delegate<void(std::string)>::FromMethod(a, *type.findMethod("Note"))("by value");
    // A Ref<T> parameter describes as T*: bound through values.
    GameObject* target = GameObject::Create("target");
    // Watch takes a Ref<GameObject> while the delegate passes a GameObject*. The pointer is
    // converted on the way, and the logged name shows that the object arrived.
    Delegate<void(GameObject*)>::FromMethod(a, *type.findMethod("Watch"))(target);
    EXPECT_THAT(calls, ElementsAre("a.Note(hi)", "a.Hear(hi)", "a.Note(by value)", "a.Watch(target)"));
}

}  // namespace
}  // namespace engine
