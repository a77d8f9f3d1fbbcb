#include "lua/syntax/Resolver.h"

#include <string>
#include <unordered_map>
#include <vector>

#include "lua/LuaTexts.h"
#include "lua/syntax/Chunk.h"
#include "lua/syntax/Expression.h"
#include "lua/syntax/FunctionBody.h"
#include "lua/syntax/Operators.h"
#include "lua/syntax/Statement.h"
#include "lua/values/LuaError.h"

namespace lua {
namespace {

// A private scope of the tree: whether it makes a frame at run time, and the locals declared
// in it so far, each a slot of its own (a name declared again gets a new one).
struct Construct {
    Construct* outer = nullptr;
    bool frame = true;
    bool function = false;
    int next = 0;
    std::unordered_map<std::string, int> visible;
    int Declare(const std::string& name) {
        int slot = next++;
        visible[name] = slot;
        return slot;
    }
    int size() const { return next; }
};

class Walk {
public:
    void Statements(const Chunk& chunk) {
        for (const StmtPtr& s : chunk.Statements) Statement(*s);
    }

    // A block run by Chunk::Execute: a frame of its own only when it declares names.
    void Block(const Chunk& block) {
        if (!block.BindsNames()) {
            block.FrameSize() = 0;
            Statements(block);
            return;
        }
        Construct c;
        Enter(c);
        Statements(block);
        Leave(c);
        block.FrameSize() = c.size();
    }

private:
    Construct* current_ = nullptr;  // null: the root
    std::vector<const lua::Expression*> pending_;
    std::vector<const FunctionBody*> bodies_;  // the functions being walked, innermost last

    void Enter(Construct& c) {
        c.outer = current_;
        current_ = &c;
    }
    void Leave(Construct& c) { current_ = c.outer; }

    // A declaration binds a new slot of the current construct, or in the root (-1).
    int Declare(const std::string& name) { return current_ ? current_->Declare(name) : -1; }

    // The local a name used here is: the innermost declaration already seen (lexical scope), or
    // none (the root's name).
    NameSlots Candidates(const std::string& name) const {
        int hops = 0;
        for (const Construct* c = current_; c; c = c->outer) {
            // Constructs without a frame are passed without a link.
            if (!c->frame) continue;
            auto it = c->visible.find(name);
            if (it != c->visible.end())
                return {{static_cast<std::uint32_t>(hops), static_cast<std::uint32_t>(it->second)}};
            ++hops;
        }
        return {};
    }

    // Where `...` is: the extra arguments of the innermost function, which must be a vararg
    // one; none at the top level (the main chunk is given none).
    NameSlots VarargSlots() const {
        int hops = 0;
        for (const Construct* c = current_; c; c = c->outer) {
            if (c->frame) {
                auto it = c->visible.find(texts::kVarargName);
                if (it != c->visible.end())
                    return {{static_cast<std::uint32_t>(hops), static_cast<std::uint32_t>(it->second)}};
                ++hops;
            }
            if (c->function) throw LuaError(texts::kVarargOutsideMessage, LuaErrorKind::Argument);
        }
        return {};
    }

    void Function(const FunctionBody& body) {
        // Whatever frame the function is made in may be captured by it.
        if (!bodies_.empty()) bodies_.back()->MakesFunctions() = true;
        body.MakesFunctions() = false;
        bodies_.push_back(&body);
        const lua::ParamList& params = *body.ParamList;
        bool vararg = params.HasVarArg || params.HasVarArgOnly();
        Construct c;
        c.function = true;
        c.frame = !params.NameList.empty() || vararg || body.Body->BindsNames();
        std::vector<int>& slots = body.ParamSlots();
        slots.clear();
        for (const std::string& n : params.NameList) slots.push_back(c.Declare(n));
        body.VarargSlot() = vararg ? c.Declare(texts::kVarargName) : -1;
        Enter(c);
        Statements(*body.Body);
        Leave(c);
        body.FrameSize() = c.size();
        bodies_.pop_back();
    }

    void Statement(const lua::Statement& s) {
        if (auto* a = dynamic_cast<const Assignment*>(&s)) {
            Expressions(a->ExprList);
            for (const auto& v : a->VarList) {
                Expression(*v->Base);
                for (const AccessPtr& access : v->Accesses) Access(*access);
            }
        } else if (auto* l = dynamic_cast<const LocalAssignment*>(&s)) {
            // The values are read before the names are declared: local x = x reads the outer x.
            Expressions(l->ExprList);
            std::vector<int>& slots = l->Slots();
            slots.clear();
            for (const std::string& n : l->NameList) slots.push_back(Declare(n));
        } else if (auto* lf = dynamic_cast<const LocalFunction*>(&s)) {
            // Declared first, so that the body can call itself.
            lf->Slot() = Declare(lf->Name);
            Function(*lf->Body);
        } else if (auto* fs = dynamic_cast<const FunctionStatement*>(&s)) {
            fs->HeadSlots() = Candidates(fs->Name->FullName[0]);
            Function(*fs->Body);
        } else if (auto* r = dynamic_cast<const ReturnStatement*>(&s)) {
            Expressions(r->ExprList);
        } else if (auto* d = dynamic_cast<const DoStatement*>(&s)) {
            Block(*d->Body);
        } else if (auto* i = dynamic_cast<const IfStatement*>(&s)) {
            Expression(*i->Condition);
            Block(*i->ThenBlock);
            for (const auto& e : i->ElseIfs) {
                Expression(*e->Condition);
                Block(*e->ThenBlock);
            }
            if (i->ElseBlock) Block(*i->ElseBlock);
        } else if (auto* w = dynamic_cast<const WhileStatement*>(&s)) {
            Expression(*w->Condition);
            Block(*w->Body);
        } else if (auto* rp = dynamic_cast<const RepeatStatement*>(&s)) {
            // The condition is the end of the body's block: it sees the body's locals.
            const Chunk& body = *rp->Body;
            if (!body.BindsNames()) {
                body.FrameSize() = 0;
                Statements(body);
                Expression(*rp->Condition);
            } else {
                Construct c;
                Enter(c);
                Statements(body);
                Expression(*rp->Condition);
                Leave(c);
                body.FrameSize() = c.size();
            }
        } else if (auto* f = dynamic_cast<const ForStatement*>(&s)) {
            Expression(*f->Start);
            Expression(*f->End);
            if (f->Step) Expression(*f->Step);
            Construct c;
            f->VarSlot() = c.Declare(f->VarName);
            Enter(c);
            Statements(*f->Body);
            Leave(c);
            f->FrameSize() = c.size();
        } else if (auto* fi = dynamic_cast<const ForInStatement*>(&s)) {
            Expressions(fi->ExprList);
            Construct c;
            std::vector<int>& slots = fi->VarSlots();
            slots.clear();
            for (const std::string& n : fi->NameList) slots.push_back(c.Declare(n));
            Enter(c);
            Statements(*fi->Body);
            Leave(c);
            fi->FrameSize() = c.size();
        } else if (auto* e = dynamic_cast<const ExpressionStatement*>(&s)) {
            Expression(*e->Expr);
        }
    }

    void Expressions(const ExprList& list) {
        for (const ExprPtr& e : list) Expression(*e);
    }

    // Operator chains can be as long as the text: walked with a list of their own, not recursion.
    // One list serves every walk; a nested walk works above the part its caller still holds.
    void Expression(const lua::Expression& e) {
        const std::size_t base = pending_.size();
        pending_.push_back(&e);
        while (pending_.size() > base) {
            const lua::Expression* x = pending_.back();
            pending_.pop_back();
            if (x->Kind() == ExprKind::Operator) {
                auto* o = static_cast<const OperatorExpression*>(x);
                if (o->RightOperand) pending_.push_back(o->RightOperand.get());
                if (o->LeftOperand) pending_.push_back(o->LeftOperand.get());
            } else {
                Single(*x);
            }
        }
    }

    void Single(const lua::Expression& e) {
        switch (e.Kind()) {
            case ExprKind::Name: {
                auto& n = static_cast<const VariableName&>(e);
                n.SetSlots(Candidates(n.Name));
                break;
            }
            case ExprKind::Vararg:
                static_cast<const VarargLiteral&>(e).Slots() = VarargSlots();
                break;
            case ExprKind::Parenthesized:
                Expression(*static_cast<const ParenthesizedExpression&>(e).Expr);
                break;
            case ExprKind::Primary: {
                auto& pe = static_cast<const PrimaryExpression&>(e);
                Expression(*pe.Base);
                for (const AccessPtr& a : pe.Accesses) Access(*a);
                break;
            }
            case ExprKind::Function:
                Function(*static_cast<const FunctionExpression&>(e).Body);
                break;
            case ExprKind::Table:
                for (const FieldPtr& f : static_cast<const TableConstructor&>(e).FieldList) {
                    if (f->kind == TableField::Kind::Keyed) Expression(*static_cast<const KeyedField&>(*f).Key);
                    Expression(*f->Value);
                }
                break;
            case ExprKind::Operation:
                for (const Operation::Item& item : static_cast<const Operation&>(e).Items())
                    if (const ExprPtr* operand = std::get_if<ExprPtr>(&item)) Expression(**operand);
                break;
            case ExprKind::Operator:
                Expression(e);
                break;
            case ExprKind::Literal:
                break;
        }
    }

    void Access(const lua::Access& a) {
        switch (a.Kind()) {
            case AccessKind::Key:
                Expression(*static_cast<const KeyAccess&>(a).Key);
                break;
            case AccessKind::Call:
                Arguments(*static_cast<const CallAccess&>(a).Args);
                break;
            case AccessKind::MethodCall:
                Arguments(*static_cast<const MethodCallAccess&>(a).Args);
                break;
            case AccessKind::Name:
                break;
        }
    }

    void Arguments(const lua::Arguments& args) {
        Expressions(args.ArgList);
        if (args.StringArg) Expression(*args.StringArg);
        if (args.TableArg) Expression(*args.TableArg);
    }
};

}  // namespace

void Resolver::ResolveChunk(const Chunk& chunk) {
    Walk().Statements(chunk);
    chunk.Resolved() = true;
}

}  // namespace lua
