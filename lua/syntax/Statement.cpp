#include "lua/syntax/Statement.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "lua/LuaTexts.h"
#include "lua/syntax/Operators.h"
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

// The same for a loop's frame.
class FrameAtEnd {
public:
    explicit FrameAtEnd(GcPtr<Frame>& frame) : frame_(frame) {}
    ~FrameAtEnd() { Frame::Recycle(std::move(frame_)); }
    FrameAtEnd(const FrameAtEnd&) = delete;
    FrameAtEnd& operator=(const FrameAtEnd&) = delete;

private:
    GcPtr<Frame>& frame_;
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

// Inline: every x = e of a loop body stores through it.
[[gnu::always_inline]] inline void Assignment::StoreName(const VariableName& name, Env& env, const LuaValue& value) {
    // Up the scopes to the innermost holder of the name, as StoreIndexed would go; a table with a
    // metatable takes the general road from there.
    if (LuaTable* t = name.Assign(env, value)) StoreIndexed(LuaValue::From(GcPtr<LuaTable>(t)), name.KeyValue(), value);
}

void Assignment::Locate(const Var& var, Env& env, LuaValue& container, LuaValue& key) {
    LuaValue c = var.Base->Evaluate(env);
    for (std::size_t k = 0; k + 1 < var.Accesses.size(); ++k) {
        c = var.Accesses[k]->Evaluate(c, env);
        if (var.Accesses[k]->Kind() >= AccessKind::Call) c = LuaMultiValue::First(c);
    }
    const Access* last = var.Accesses.back().get();
    if (const NameAccess* na = last->AsNameAccess()) {
        if (c.IsNil() || c.IsAbsent()) throw LuaError(texts::kAssignToNilFieldMessage);
        key = na->Key();
    } else {
        key = static_cast<const KeyAccess*>(last)->Key->Evaluate(env);
    }
    container = std::move(c);
}

void Assignment::Store(const Var& var, Env& env, const LuaValue& value) {
    if (var.Accesses.empty()) {
        const VariableName* name = var.Base->AsVariableName();
        if (name) StoreName(*name, env, value);  // a parenthesised base alone is skipped
        return;
    }
    if (var.TryStoreByNumber(env, value)) return;
    LuaValue c, key;
    Locate(var, env, c, key);
    StoreIndexed(c, key, value);
}

void Assignment::TakeCount() const {
    const OperatorExpression* op = arithmetic_;
    if (!nameTarget_ || !op || !op->LeftOperand || !op->RightOperand) return;
    if (op->code() != OperatorCode::Add && op->code() != OperatorCode::Subtract) return;
    auto sameName = [&](const Expression& e) {
        const VariableName* n = e.AsVariableName();
        if (!n || &n->Key() != &nameTarget_->Key()) return false;
        // The same candidate places for both (none: the root's entry).
        const NameSlots& a = n->Slots();
        const NameSlots& b = nameTarget_->Slots();
        return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](FrameSlot x, FrameSlot y) {
            return x.hops == y.hops && x.index == y.index;
        });
    };
    auto constant = [](const Expression& e, double& out) {
        auto* n = dynamic_cast<const NumberLiteral*>(&e);
        if (!n || !n->IsConstant()) return false;
        out = n->Value();
        return true;
    };
    double c = 0;
    if (sameName(*op->LeftOperand) && constant(*op->RightOperand, c)) {
        // x - c is x + (-c) in every case, signed zeros included.
        increment_ = op->code() == OperatorCode::Add ? c : -c;
        counts_ = true;
    } else if (op->code() == OperatorCode::Add && constant(*op->LeftOperand, c) && sameName(*op->RightOperand)) {
        increment_ = c;
        counts_ = true;
    }
}

ExecResult Assignment::Execute(Env& env, bool& breakFlag) const {
    breakFlag = false;
    if (counts_ && nameTarget_->AddInPlace(env, increment_)) return std::nullopt;
    // x = arithmetic with a program, where x needs no search: the number stored in place.
    if (numberToName_ && env.resolved()) {
        if (double n = 0; program_->Run(env, n) && nameTarget_->AssignNumberInPlace(env, n)) return std::nullopt;
    } else if (numberToElement_ && env.resolved()) {
        if (double n = 0; program_->Run(env, n) && VarList[0]->TryStoreNumber(env, n)) return std::nullopt;
    }
    if (VarList.size() == 1 && ExprList.size() == 1) {
        if (!shaped_) {
            if (VarList[0]->Accesses.empty()) nameTarget_ = VarList[0]->Base->AsVariableName();
            if (ExprList[0]->Kind() == ExprKind::Operator)
                arithmetic_ = static_cast<const OperatorExpression*>(ExprList[0].get());
            shaped_ = true;
        }
        // Reading the operands ran nothing when TryNumber fails, so the general road is safe.
        if (arithmetic_ && env.resolved()) {
            if (!programTaken_) {
                program_ = arithmetic_->Program();
                programTaken_ = true;
                numberToName_ = program_ && nameTarget_;
                TakeCount();
                numberToElement_ = program_ && !nameTarget_ && VarList[0]->Accesses.size() == 1;
            }
            if (double n = 0; program_ ? program_->Run(env, n) : arithmetic_->TryNumber(env, n)) {
                if (nameTarget_ ? nameTarget_->AssignNumberInPlace(env, n) : VarList[0]->TryStoreNumber(env, n))
                    return std::nullopt;
                LuaValue v = LuaValue::FromNumber(n);
                if (nameTarget_)
                    StoreName(*nameTarget_, env, v);
                else
                    Store(*VarList[0], env, v);
                return std::nullopt;
            }
        }
        // The common x = e, without building lists (e gives one value).
        LuaValue v = ExprList[0]->Evaluate(env);
        if (nameTarget_) {
            StoreName(*nameTarget_, env, v);
            return std::nullopt;
        }
        Store(*VarList[0], env, v);
        return std::nullopt;
    }
    std::vector<LuaValue> values = EvaluateAll(ExprList, env);
    // Every target's table and key before anything is stored, so that no store moves a later
    // target: i, a[i] = i + 1, 20 stores into a[3] for i = 3, and t, t.x = {}, 1 into the old t.
    struct Place {
        LuaValue container;
        LuaValue key;
    };
    constexpr std::size_t kInlinePlaces = 4;
    std::array<Place, kInlinePlaces> inlinePlaces;
    std::vector<Place> morePlaces;
    if (VarList.size() > kInlinePlaces) morePlaces.resize(VarList.size());
    Place* places = morePlaces.empty() ? inlinePlaces.data() : morePlaces.data();
    for (std::size_t i = 0; i < VarList.size(); ++i)
        if (!VarList[i]->Accesses.empty()) Locate(*VarList[i], env, places[i].container, places[i].key);
    // Targets without a value get nil, as in a local declaration.
    for (std::size_t i = 0; i < VarList.size(); ++i) {
        const Var& var = *VarList[i];
        const LuaValue& value = i < values.size() ? values[i] : LuaNil::Nil;
        if (!var.Accesses.empty())
            StoreIndexed(places[i].container, places[i].key, value);
        else if (const VariableName* name = var.Base->AsVariableName())
            StoreName(*name, env, value);
    }
    return std::nullopt;
}

// Binds in the current scope itself, also to nil.
void LocalAssignment::Declare(Env& env, std::size_t i, const LuaValue& value) const {
    if (!env.resolved()) {
        env.scope().Declare(*keysOf(NameList, keys_)[i], value);
    } else if (int slot = slots_[i]; slot >= 0) {
        env.frame()->Bind(static_cast<std::size_t>(slot), value);
    } else {
        env.root().Declare(*keysOf(NameList, keys_)[i], value);
    }
}

const LuaValue* LocalAssignment::PeekValue(Env& env) const {
    if (source_ == Source::Unknown) {
        source_ = Source::None;
        if (NameList.size() == 1 && ExprList.size() == 1 && slots_.size() == 1 && slots_[0] >= 0) {
            ExprKind kind = ExprList[0]->Kind();
            if (kind == ExprKind::Name) source_ = Source::Name;
            if (kind == ExprKind::Primary) source_ = Source::Primary;
        }
    }
    if (source_ == Source::Name) return static_cast<const VariableName&>(*ExprList[0]).Peek(env);
    if (source_ == Source::Primary) return static_cast<const PrimaryExpression&>(*ExprList[0]).Peek(env);
    return nullptr;
}

ExecResult LocalAssignment::Execute(Env& env, bool& breakFlag) const {
    if (env.resolved()) {
        // Bound straight from where the value is held (a multi-value takes the road below).
        if (const LuaValue* v = PeekValue(env); v && !v->IsMultiValue()) {
            env.frame()->Bind(static_cast<std::size_t>(slots_[0]), *v);
            breakFlag = false;
            return std::nullopt;
        }
    }
    if (NameList.size() == 1 && ExprList.size() <= 1) {
        LuaValue v = ExprList.empty() ? LuaNil::Nil : ExprList[0]->Evaluate(env);
        // The value moves into its slot: one hold of it less.
        if (int slot = slots_.empty() ? -1 : slots_[0]; slot >= 0 && env.resolved())
            env.frame()->Bind(static_cast<std::size_t>(slot), std::move(v));
        else
            Declare(env, 0, v);
        breakFlag = false;
        return std::nullopt;
    }
    std::vector<LuaValue> values = EvaluateAll(ExprList, env);
    for (std::size_t i = 0; i < NameList.size(); ++i) Declare(env, i, i < values.size() ? values[i] : LuaNil::Nil);
    breakFlag = false;
    return std::nullopt;
}

GcPtr<LuaTable> LocalAssignment::OpenScope(Env& env) const {
    // The values are worked out where the names are not declared yet: local x = x reads the outer x.
    std::vector<LuaValue> values = EvaluateAll(ExprList, env);
    GcPtr<LuaTable> scope = LuaTable::MakeScope(GcPtr<LuaTable>(&env.scope()));
    const auto& keys = keysOf(NameList, keys_);
    for (std::size_t i = 0; i < NameList.size(); ++i) scope->Declare(*keys[i], i < values.size() ? values[i] : LuaNil::Nil);
    return scope;
}

ExecResult LocalFunction::Execute(Env& env, bool& breakFlag) const {
    if (!key_) key_ = LuaString::Intern(Name);
    LuaValue f = Body->Evaluate(env);
    if (!env.resolved())
        env.scope().SetValue(*key_, f);
    else if (slot_ >= 0)
        env.frame()->Bind(static_cast<std::size_t>(slot_), f);
    else
        env.root().SetValue(*key_, f);
    breakFlag = false;
    return std::nullopt;
}

GcPtr<LuaTable> LocalFunction::OpenScope(Env& env) const {
    // The name is declared before the function is made, so that the body sees itself.
    if (!key_) key_ = LuaString::Intern(Name);
    GcPtr<LuaTable> scope = LuaTable::MakeScope(GcPtr<LuaTable>(&env.scope()));
    Env inner = Env::InScope(*scope);
    scope->Declare(*key_, Body->Evaluate(inner));
    return scope;
}

namespace {

// Hands the scopes a block opened back for reuse, innermost first, however the block ends.
class OpenedScopes {
public:
    OpenedScopes() = default;
    OpenedScopes(const OpenedScopes&) = delete;
    OpenedScopes& operator=(const OpenedScopes&) = delete;
    ~OpenedScopes() {
        while (!scopes_.empty()) {
            LuaTable::RecycleScope(std::move(scopes_.back()));
            scopes_.pop_back();
        }
    }
    LuaTable& Add(GcPtr<LuaTable> scope) {
        scopes_.push_back(std::move(scope));
        return *scopes_.back();
    }

private:
    std::vector<GcPtr<LuaTable>> scopes_;
};

}  // namespace

ExecResult RunInScopes(const Chunk& block, Env& env, bool& breakFlag, const Expression* condition, bool* holds) {
    OpenedScopes opened;
    Env current = env;
    for (const StmtPtr& s : block.Statements) {
        LuaRuntime::Step();
        // The root keeps its locals as entries: only a private scope opens new ones.
        if (current.scope().ScopeParent()) {
            if (GcPtr<LuaTable> scope = s->OpenScope(current)) {
                current = Env::InScope(opened.Add(std::move(scope)));
                breakFlag = false;
                continue;
            }
        }
        ExecResult r = s->Execute(current, breakFlag);
        if (r) return r;
        if (breakFlag) return std::nullopt;
    }
    breakFlag = false;
    if (condition) *holds = condition->Test(current);
    return std::nullopt;
}

LuaValue FunctionStatement::ReadHead(Env& env) const {
    std::string_view head = Name->FullName[0];
    if (!env.resolved()) return env.scope().GetValue(head);
    if (!headSlots_.empty())
        if (const LuaValue* v = Frame::Find(env.frame(), headSlots_)) return *v;
    return env.root().GetValue(head);
}

void FunctionStatement::AssignHead(Env& env, const LuaValue& f) const {
    if (!key_) key_ = LuaString::Intern(Name->FullName[0]);
    if (env.resolved() && !headSlots_.empty() && Frame::Assign(env.frame(), headSlots_, f)) return;
    LuaTable& from = env.resolved() ? env.root() : env.scope();
    if (LuaTable* t = from.AssignName(*key_, f, cache_))
        Assignment::StoreIndexed(LuaValue::From(GcPtr<LuaTable>(t)), LuaValue::From(key_), f);
}

ExecResult FunctionStatement::Execute(Env& env, bool& breakFlag) const {
    const std::vector<std::string>& path = Name->FullName;
    bool method = Name->MethodName.has_value();
    const char* prefix = method ? texts::kMethodPathMessage : texts::kFunctionPathMessage;
    std::size_t walk = method ? path.size() : path.size() - 1;
    LuaValue container;
    for (std::size_t i = 0; i < walk; ++i) {
        container = i == 0 ? ReadHead(env) : LuaValue::Index(container, LuaValue::FromString(path[i]));
        if (!container.IsTable() && !container.IsUserdata()) throw LuaError(prefix + path[i]);
    }
    LuaValue f = Body->Evaluate(env);
    // Stored as t.name = f stores: through __newindex where the table lacks the key.
    if (walk > 0)
        Assignment::StoreIndexed(container, LuaValue::FromString(method ? *Name->MethodName : path.back()), f);
    else
        AssignHead(env, f);
    breakFlag = false;
    return std::nullopt;
}

ExecResult ReturnStatement::Execute(Env& env, bool& breakFlag) const {
    breakFlag = false;
    if (ExprList.size() == 1) {
        if (spreads_ < 0) spreads_ = ExprList[0]->GivesSeveral() ? 1 : 0;
        return ReturnedBy(*ExprList[0], spreads_ == 1, env);
    }
    // A bare return gives no values.
    if (ExprList.empty()) return LuaValue::Absent();
    return LuaMultiValue::FromValues(EvaluateAll(ExprList, env));
}

ExecResult BreakStatement::Execute(Env&, bool& breakFlag) const {
    breakFlag = true;
    return std::nullopt;
}

// ---- blocks and loops --------------------------------------------------------------------------

ExecResult DoStatement::Execute(Env& env, bool& breakFlag) const { return Body->Execute(env, breakFlag); }

namespace {

// A branch that binds no names runs in place; the stack is as deep as for the if itself, and
// every call on the way here has checked it.
[[gnu::always_inline]] inline ExecResult runBranch(const Chunk& block, Env& env, bool& breakFlag) {
    if (block.RunsInPlace()) return RunStatements(block, env, breakFlag);
    return block.Execute(env, breakFlag);
}

}  // namespace

void IfStatement::TakeShape() const {
    shaped_ = true;
    plain_ = ElseIfs.empty() && !ElseBlock;
    if (Condition->Kind() == ExprKind::Operator) operator_ = static_cast<const OperatorExpression*>(Condition.get());
    if (!ElseIfs.empty() || ElseBlock || ThenBlock->Statements.size() != 1 || ThenBlock->BindsNames()) return;
    const auto* r = dynamic_cast<const ReturnStatement*>(ThenBlock->Statements[0].get());
    if (r && r->ExprList.size() == 1) {
        returns_ = r->ExprList[0].get();
        returnsSpread_ = returns_->GivesSeveral();
    }
    plain_ = !returns_;
}

ExecResult IfStatement::Execute(Env& env, bool& breakFlag) const {
    // `if c then return e end` over plain numbers: what the general road below does.
    if (double number = 0; test_ && env.resolved() && test_->Run(env, number)) {
        breakFlag = false;
        if (number == 0) return std::nullopt;
        LuaRuntime::Step();
        return ReturnedBy(*returns_, returnsSpread_, env);
    }
    if (plain_) {
        // An operator node (the usual condition) is called directly, not through the dispatch.
        if (operator_ ? operator_->Test(env) : Condition->Test(env)) return runBranch(*ThenBlock, env, breakFlag);
        breakFlag = false;
        return std::nullopt;
    }
    return ExecuteGeneral(env, breakFlag);
}

ExecResult IfStatement::ExecuteGeneral(Env& env, bool& breakFlag) const {
    if (!shaped_) TakeShape();
    if (returns_ && env.resolved()) {
        // The branch's one statement, as running it in place would: its step, then the value.
        if (!testTaken_) {
            // Made on a resolved run, once the resolver has placed the names.
            if (Condition->Kind() == ExprKind::Operator)
                test_ = static_cast<const OperatorExpression&>(*Condition).TestProgram();
            testTaken_ = true;
        }
        double number = 0;
        bool holds = test_ && test_->Run(env, number) ? number != 0 : Condition->Test(env);
        if (holds) LuaRuntime::Step();
        breakFlag = false;
        if (!holds) return std::nullopt;
        return ReturnedBy(*returns_, returnsSpread_, env);
    }
    if (Condition->Test(env)) return runBranch(*ThenBlock, env, breakFlag);
    for (const auto& e : ElseIfs)
        if (e->Condition->Test(env)) return runBranch(*e->ThenBlock, env, breakFlag);
    if (ElseBlock) return runBranch(*ElseBlock, env, breakFlag);
    breakFlag = false;
    return std::nullopt;
}

ExecResult WhileStatement::Execute(Env& env, bool& breakFlag) const {
    for (;;) {
        LuaRuntime::Step();
        if (!Condition->Test(env)) break;
        ExecResult r = Body->Execute(env, breakFlag);
        if (r) {
            breakFlag = false;
            return r;
        }
        if (breakFlag) break;
    }
    breakFlag = false;
    return std::nullopt;
}

ExecResult RepeatStatement::Execute(Env& env, bool& breakFlag) const {
    if (!Body->BindsNames()) {
        for (;;) {
            LuaRuntime::Step();
            ExecResult r = Body->Execute(env, breakFlag);
            if (r || breakFlag) {
                breakFlag = false;
                return r;
            }
            if (Condition->Test(env)) return std::nullopt;
        }
    }
    // The condition runs in the body's scope, before the pass's locals go.
    LuaRuntime::CheckStack();
    for (;;) {
        LuaRuntime::Step();
        bool holds = false;
        ExecResult r;
        if (env.resolved()) {
            GcPtr<Frame> frame = Frame::Make(env.frame(), static_cast<std::size_t>(Body->FrameSize()));
            FrameAtEnd recycle(frame);
            Env inner = Env::InFrame(frame.get(), env.root());
            r = RunStatements(*Body, inner, breakFlag);
            if (!r && !breakFlag) holds = Condition->Test(inner);
        } else {
            GcPtr<LuaTable> scope = LuaTable::MakeScope(GcPtr<LuaTable>(&env.scope()));
            RecycledAtEnd recycle(scope);
            Env inner = Env::InScope(*scope);
            r = RunInScopes(*Body, inner, breakFlag, Condition.get(), &holds);
        }
        if (r || breakFlag) {
            breakFlag = false;
            return r;
        }
        if (holds) return std::nullopt;
    }
}

ExecResult ForStatement::Execute(Env& env, bool& breakFlag) const {
    LuaValue start = Start->Evaluate(env);
    LuaValue end = End->Evaluate(env);
    LuaValue step = Step ? Step->Evaluate(env) : LuaValue::FromNumber(1);
    if (!start.IsNumber() || !end.IsNumber() || !step.IsNumber()) throw LuaError(texts::kForNumberMessage);
    double counter = start.Number(), last = end.Number(), by = step.Number();
    // The control variable and the body's locals: a frame (a scope for the reference) per pass,
    // the last one reused while nothing kept it, so a loop without closures allocates nothing.
    GcPtr<LuaTable> loop;
    GcPtr<Frame> frame;
    GcPtr<LuaString> name;
    if (env.resolved())
        frame = Frame::Make(env.frame(), static_cast<std::size_t>(frameSize_));
    else
        name = LuaString::Intern(VarName);
    RecycledAtEnd recycle(loop);
    FrameAtEnd recycleFrame(frame);
    Env inner = frame ? Env::InFrame(frame.get(), env.root()) : env;
    // The stack stays as deep for every iteration: checked once, not per run of the body.
    LuaRuntime::CheckStack();
    auto iterate = [&](auto count, auto limit, auto increment) -> ExecResult {
        for (;;) {
            LuaRuntime::Step();
            if (increment > 0 ? !(count <= limit) : !(count >= limit)) break;
            if (frame) {
                if (frame->refCount() != 1) [[unlikely]] {
                    frame = Frame::Make(env.frame(), static_cast<std::size_t>(frameSize_));
                    inner = Env::InFrame(frame.get(), env.root());
                }
                frame->BindNumber(static_cast<std::size_t>(varSlot_), static_cast<double>(count));
            } else {
                LuaTable::RecycleScope(std::move(loop));
                loop = LuaTable::MakeScope(GcPtr<LuaTable>(&env.scope()));
                inner = Env::InScope(*loop);
                loop->Declare(*name, LuaValue::FromNumber(static_cast<double>(count)));
            }
            ExecResult r = frame ? RunStatements(*Body, inner, breakFlag) : RunInScopes(*Body, inner, breakFlag);
            if (r) {
                breakFlag = false;
                return r;
            }
            if (breakFlag) break;
            count += increment;
        }
        breakFlag = false;
        return std::nullopt;
    };
    // Whole numbers well inside 2^53 count alike as integers, which stay in a register across
    // the body's calls (a double would go through memory every time); every value the loop
    // variable takes is exactly the same number. A start of -0 keeps its sign as a double.
    constexpr double kWhole = 4503599627370496.0;  // 2^52: the sum of two stays exact
    auto whole = [](double x) { return x > -kWhole && x < kWhole && static_cast<double>(static_cast<std::int64_t>(x)) == x; };
    if (whole(counter) && whole(last) && whole(by) && !(counter == 0 && std::signbit(counter)))
        return iterate(static_cast<std::int64_t>(counter), static_cast<std::int64_t>(last), static_cast<std::int64_t>(by));
    return iterate(counter, last, by);
}

ExecResult ForInStatement::Execute(Env& env, bool& breakFlag) const {
    std::vector<LuaValue> v = EvaluateAll(ExprList, env);
    LuaMultiValue::ExpandInPlace(v);
    // Adjusted to three values as a declaration is: `for x in iter()` and `for k, v in next, t`
    // call the iterator with nil for what is missing (one that is not a function raises there).
    if (v.size() < 3) v.resize(3);
    LuaValue f = v[0], state = v[1], control = v[2];
    // A frame (a scope for the reference) per pass, as for the numeric loop.
    GcPtr<LuaTable> loop;
    GcPtr<Frame> frame;
    std::vector<GcPtr<LuaString>> names;
    if (env.resolved()) {
        frame = Frame::Make(env.frame(), static_cast<std::size_t>(frameSize_));
    } else {
        for (const std::string& n : NameList) names.push_back(LuaString::Intern(n));
    }
    RecycledAtEnd recycle(loop);
    FrameAtEnd recycleFrame(frame);
    Env inner = frame ? Env::InFrame(frame.get(), env.root()) : env;
    for (;;) {
        LuaRuntime::Step();
        LuaValue r = InvokeValue(f, std::initializer_list<LuaValue>{state, control});
        // Every name gets a value each pass: nil where the iterator gave fewer.
        const LuaValue* w = &r;
        std::size_t count = r.IsAbsent() ? 0 : 1;
        if (const LuaMultiValue* m = r.AsMultiValue()) {
            w = m->Values().data();
            count = m->Values().size();
        }
        control = count ? w[0] : LuaNil::Nil;
        if (frame) {
            if (frame->refCount() != 1) [[unlikely]] {
                frame = Frame::Make(env.frame(), static_cast<std::size_t>(frameSize_));
                inner = Env::InFrame(frame.get(), env.root());
            }
        } else {
            LuaTable::RecycleScope(std::move(loop));
            loop = LuaTable::MakeScope(GcPtr<LuaTable>(&env.scope()));
            inner = Env::InScope(*loop);
        }
        for (std::size_t i = 0; i < NameList.size(); ++i) {
            const LuaValue& value = i < count ? w[i] : LuaNil::Nil;
            if (frame)
                frame->Bind(static_cast<std::size_t>(varSlots_[i]), value);
            else
                loop->Declare(*names[i], value);
        }
        // An iterator that gives nothing ends the loop as nil does.
        if (control.IsNil() || control.IsAbsent()) break;
        ExecResult rr = Body->Run(inner, breakFlag);
        if (rr) {
            breakFlag = false;
            return rr;
        }
        if (breakFlag) break;
    }
    breakFlag = false;
    return std::nullopt;
}

ExecResult ExpressionStatement::Execute(Env& env, bool& breakFlag) const {
    LuaValue discarded = Expr->Evaluate(env);
    breakFlag = false;
    return std::nullopt;
}

}  // namespace lua
