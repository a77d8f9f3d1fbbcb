#include "lua/syntax/Statement.h"

#include "lua/LuaTexts.h"
#include "lua/values/LuaError.h"
#include "lua/values/LuaFunction.h"
#include "lua/values/LuaMultiValue.h"
#include "lua/values/LuaRuntime.h"
#include "lua/values/LuaUserdata.h"

namespace lua {
namespace {

constexpr int kMaxStoreHops = 1000;

// Hands a loop's scope back for reuse however the loop ends.
class RecycledAtEnd {
public:
    explicit RecycledAtEnd(GcPtr<LuaTable>& scope) : scope_(scope) {}
    ~RecycledAtEnd() { LuaTable::RecycleScope(std::move(scope_)); }
    RecycledAtEnd(const RecycledAtEnd&) = delete;
    RecycledAtEnd& operator=(const RecycledAtEnd&) = delete;

private:
    GcPtr<LuaTable>& scope_;
};

const std::vector<GcPtr<LuaString>>& keysOf(const std::vector<std::string>& names,
                                            std::vector<GcPtr<LuaString>>& cache) {
    if (cache.size() != names.size()) {
        cache.clear();
        for (const std::string& n : names) cache.push_back(LuaString::Intern(n));
    }
    return cache;
}

}  // namespace

// ---- assignment --------------------------------------------------------------------------------

void Assignment::StoreIndexed(const LuaValue& container, const LuaValue& key, const LuaValue& value) {
    if (LuaTable* t = container.AsTable(); t && !t->HasMetaTable() && !t->ScopeParent()) {
        // No __newindex and no parent to consult: where the key is held or not, it goes here.
        if (!t->StoreIfPresent(key, value)) t->SetEntry(key, value);
        return;
    }
    LuaValue c = container;
    for (int hops = 0; hops < kMaxStoreHops; ++hops) {
        LuaValue handler;
        if (LuaTable* t = c.AsTable()) {
            if (t->StoreIfPresent(key, value)) return;
            if (LuaTable* parent = t->ScopeParent()) {
                handler = LuaValue::From(GcPtr<LuaTable>(parent));
            } else if (GcPtr<LuaTable> meta = t->MetaTable()) {
                handler = meta->GetValue("__newindex");
            }
            if (handler.IsNil()) {
                t->SetEntry(key, value);
                return;
            }
        } else if (LuaUserdata* u = c.AsUserdata()) {
            if (u->MetaTable()) handler = u->MetaTable()->GetValue("__newindex");
            if (handler.IsNil()) throw LuaError(texts::kUserdataAssignMessage);
        } else {
            throw LuaError(texts::kAssignTargetMessage);
        }
        if (LuaFunction* f = handler.AsFunction()) {
            f->Invoke({c, key, value});
            return;
        }
        if (!handler.IsTable() && !handler.IsUserdata()) throw LuaError(texts::kAssignTargetMessage);
        c = handler;
    }
    throw LuaError(texts::kIndexChainMessage);
}

void Assignment::Store(const Var& var, LuaTable& scope, const LuaValue& value) {
    if (var.Accesses.empty()) {
        const VariableName* name = var.Base->AsVariableName();
        if (!name) return;  // a parenthesised base alone is skipped
        // Up the scopes to the innermost holder of the name, as StoreIndexed would go; a table
        // with a metatable takes the general road from there.
        if (LuaTable* t = scope.AssignName(name->Key(), value, name->Cache()))
            StoreIndexed(LuaValue::From(GcPtr<LuaTable>(t)), name->KeyValue(), value);
        return;
    }
    LuaValue c = var.Base->Evaluate(scope);
    for (std::size_t k = 0; k + 1 < var.Accesses.size(); ++k) c = var.Accesses[k]->Evaluate(c, scope);
    const Access* last = var.Accesses.back().get();
    LuaValue key;
    if (const NameAccess* na = last->AsNameAccess()) {
        if (c.IsNil() || c.IsAbsent()) throw LuaError(texts::kAssignToNilFieldMessage);
        key = na->Key();
    } else {
        key = static_cast<const KeyAccess*>(last)->Key->Evaluate(scope);
    }
    StoreIndexed(c, key, value);
}

ExecResult Assignment::Execute(LuaTable& scope, bool& breakFlag) const {
    breakFlag = false;
    if (VarList.size() == 1 && ExprList.size() == 1) {
        // The common x = e, without building lists.
        LuaValue v = ExprList[0]->Evaluate(scope);
        if (LuaMultiValue* m = v.AsMultiValue()) {
            if (m->Values().empty()) return std::nullopt;
            LuaValue first = m->Values()[0];
            v = std::move(first);
        }
        Store(*VarList[0], scope, v);
        return std::nullopt;
    }
    std::vector<LuaValue> values = EvaluateAll(ExprList, scope);
    LuaMultiValue::ExpandInPlace(values);
    std::size_t n = std::min(VarList.size(), values.size());
    for (std::size_t i = 0; i < n; ++i) Store(*VarList[i], scope, values[i]);
    return std::nullopt;
}

ExecResult LocalAssignment::Execute(LuaTable& scope, bool& breakFlag) const {
    const auto& names = keysOf(NameList, keys_);
    if (names.size() == 1 && ExprList.size() <= 1) {
        LuaValue v = ExprList.empty() ? LuaNil::Nil : ExprList[0]->Evaluate(scope);
        if (LuaMultiValue* m = v.AsMultiValue()) {
            LuaValue first = m->Values().empty() ? LuaNil::Nil : m->Values()[0];
            v = std::move(first);
        }
        scope.Declare(*names[0], v);
        breakFlag = false;
        return std::nullopt;
    }
    std::vector<LuaValue> values = EvaluateAll(ExprList, scope);
    LuaMultiValue::ExpandInPlace(values);
    const auto& keys = keysOf(NameList, keys_);
    for (std::size_t i = 0; i < keys.size(); ++i) scope.Declare(*keys[i], i < values.size() ? values[i] : LuaNil::Nil);
    breakFlag = false;
    return std::nullopt;
}

ExecResult LocalFunction::Execute(LuaTable& scope, bool& breakFlag) const {
    if (!key_) key_ = LuaString::Intern(Name);
    LuaValue f = Body->Evaluate(scope);
    scope.SetValue(*key_, f);
    breakFlag = false;
    return std::nullopt;
}

ExecResult FunctionStatement::Execute(LuaTable& scope, bool& breakFlag) const {
    const std::vector<std::string>& path = Name->FullName;
    bool method = Name->MethodName.has_value();
    const char* prefix = method ? texts::kMethodPathMessage : texts::kFunctionPathMessage;
    std::size_t walk = method ? path.size() : path.size() - 1;
    GcPtr<LuaTable> container(&scope);
    for (std::size_t i = 0; i < walk; ++i) {
        LuaValue v = container->GetValue(std::string_view(path[i]));
        if (!v.IsTable()) throw LuaError(prefix + path[i]);
        container = GcPtr<LuaTable>(v.AsTable());
    }
    const std::string& key = method ? *Name->MethodName : path.back();
    LuaValue f = Body->Evaluate(scope);
    container->SetValue(std::string_view(key), f);
    breakFlag = false;
    return std::nullopt;
}

ExecResult ReturnStatement::Execute(LuaTable& scope, bool& breakFlag) const {
    breakFlag = false;
    if (ExprList.size() == 1) return ExprList[0]->Evaluate(scope);
    return LuaMultiValue::FromValues(EvaluateAll(ExprList, scope));
}

ExecResult BreakStatement::Execute(LuaTable&, bool& breakFlag) const {
    breakFlag = true;
    return std::nullopt;
}

// ---- blocks and loops --------------------------------------------------------------------------

ExecResult DoStatement::Execute(LuaTable& scope, bool& breakFlag) const { return Body->Execute(scope, breakFlag); }

ExecResult IfStatement::Execute(LuaTable& scope, bool& breakFlag) const {
    if (Condition->Evaluate(scope).IsTrue()) return ThenBlock->Execute(scope, breakFlag);
    for (const auto& e : ElseIfs)
        if (e->Condition->Evaluate(scope).IsTrue()) return e->ThenBlock->Execute(scope, breakFlag);
    if (ElseBlock) return ElseBlock->Execute(scope, breakFlag);
    breakFlag = false;
    return std::nullopt;
}

ExecResult WhileStatement::Execute(LuaTable& scope, bool& breakFlag) const {
    for (;;) {
        LuaRuntime::Step();
        if (!Condition->Evaluate(scope).IsTrue()) break;
        ExecResult r = Body->Execute(scope, breakFlag);
        if (r) {
            breakFlag = false;
            return r;
        }
        if (breakFlag) break;
    }
    breakFlag = false;
    return std::nullopt;
}

ExecResult RepeatStatement::Execute(LuaTable& scope, bool& breakFlag) const {
    for (;;) {
        LuaRuntime::Step();
        ExecResult r = Body->Execute(scope, breakFlag);
        if (r || breakFlag) {
            breakFlag = false;
            return r;
        }
        if (Condition->Evaluate(scope).IsTrue()) return std::nullopt;
    }
}

ExecResult ForStatement::Execute(LuaTable& scope, bool& breakFlag) const {
    LuaValue start = Start->Evaluate(scope);
    LuaValue end = End->Evaluate(scope);
    LuaValue step = Step ? Step->Evaluate(scope) : LuaValue::FromNumber(1);
    if (!start.IsNumber() || !end.IsNumber() || !step.IsNumber()) throw LuaError(texts::kForNumberMessage);
    double counter = start.Number(), last = end.Number(), by = step.Number();
    GcPtr<LuaTable> loop = LuaTable::MakeScope(GcPtr<LuaTable>(&scope));
    RecycledAtEnd recycle(loop);
    GcPtr<LuaString> name = LuaString::Intern(VarName);
    int slot = -1;
    for (;;) {
        LuaRuntime::Step();
        if (by > 0 ? !(counter <= last) : !(counter >= last)) break;
        loop->SetValue(*name, LuaValue::FromNumber(counter), slot);
        ExecResult r = Body->ExecuteIn(*loop, breakFlag);
        if (r) {
            breakFlag = false;
            return r;
        }
        if (breakFlag) break;
        counter += by;
    }
    breakFlag = false;
    return std::nullopt;
}

ExecResult ForInStatement::Execute(LuaTable& scope, bool& breakFlag) const {
    std::vector<LuaValue> v = EvaluateAll(ExprList, scope);
    LuaMultiValue::ExpandInPlace(v);
    if (v.size() < 3) throw LuaError(texts::kForInValuesMessage, LuaErrorKind::Index);
    LuaValue f = v[0], state = v[1], control = v[2];
    GcPtr<LuaTable> loop = LuaTable::MakeScope(GcPtr<LuaTable>(&scope));
    RecycledAtEnd recycle(loop);
    std::vector<GcPtr<LuaString>> names;
    for (const std::string& n : NameList) names.push_back(LuaString::Intern(n));
    for (;;) {
        LuaRuntime::Step();
        LuaValue r = InvokeValue(f, std::initializer_list<LuaValue>{state, control});
        if (LuaMultiValue* m = r.AsMultiValue()) {
            std::vector<LuaValue> w = LuaMultiValue::Expand(m->Values());
            if (w.empty()) throw LuaError(texts::kEmptyMultiValueMessage, LuaErrorKind::Index);
            control = w[0];
            for (std::size_t i = 0; i < names.size() && i < w.size(); ++i) loop->SetValue(*names[i], w[i]);
        } else {
            control = r;
            loop->SetValue(*names[0], r);
        }
        // An iterator that gives nothing ends the loop as nil does.
        if (control.IsNil() || control.IsAbsent()) break;
        ExecResult rr = Body->ExecuteIn(*loop, breakFlag);
        if (rr) {
            breakFlag = false;
            return rr;
        }
        if (breakFlag) break;
    }
    breakFlag = false;
    return std::nullopt;
}

ExecResult ExpressionStatement::Execute(LuaTable& scope, bool& breakFlag) const {
    LuaValue discarded = Expr->Evaluate(scope);
    breakFlag = false;
    return std::nullopt;
}

}  // namespace lua
