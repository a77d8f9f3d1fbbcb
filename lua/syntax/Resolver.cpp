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

namespace lua {
namespace {

// A private scope of the tree: the names it may hold, by slot.
struct Construct {
    Construct* outer = nullptr;
    std::unordered_map<std::string, int> slots;
    int Declare(const std::string& name) {
        auto [it, added] = slots.try_emplace(name, static_cast<int>(slots.size()));
        return it->second;
    }
    int size() const { return static_cast<int>(slots.size()); }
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
        DeclareDirect(block, c);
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

    // The names a chunk's own statements bind in the scope it runs in.
    static void DeclareDirect(const Chunk& chunk, Construct& c) {
        for (const StmtPtr& s : chunk.Statements) {
            if (auto* l = dynamic_cast<const LocalAssignment*>(s.get())) {
                for (const std::string& n : l->NameList) c.Declare(n);
            } else if (auto* f = dynamic_cast<const LocalFunction*>(s.get())) {
                c.Declare(f->Name);
            } else if (auto* fs = dynamic_cast<const FunctionStatement*>(s.get()); fs && fs->DefinesName()) {
                c.Declare(fs->Name->FullName[0]);
            }
        }
    }

    // A declaration binds in the current construct (its frame is the current one) or the root.
    int Own(const std::string& name) const {
        if (!current_) return -1;
        auto it = current_->slots.find(name);
        return it == current_->slots.end() ? -1 : it->second;
    }

    NameSlots Candidates(const std::string& name) const {
        NameSlots out;
        int hops = 0;
        for (const Construct* c = current_; c; c = c->outer) {
            // Constructs without slots make no frame and are passed without a link.
            if (c->size() == 0) continue;
            auto it = c->slots.find(name);
            if (it != c->slots.end())
                out.push_back({static_cast<std::uint32_t>(hops), static_cast<std::uint32_t>(it->second)});
            ++hops;
        }
        return out;
    }

    void Function(const FunctionBody& body) {
        // Whatever frame the function is made in may be captured by it.
        if (!bodies_.empty()) bodies_.back()->MakesFunctions() = true;
        body.MakesFunctions() = false;
        bodies_.push_back(&body);
        Construct c;
        const lua::ParamList& params = *body.ParamList;
        std::vector<int>& slots = body.ParamSlots();
        slots.clear();
        for (const std::string& n : params.NameList) slots.push_back(c.Declare(n));
        body.VarargSlot() = params.HasVarArg || params.HasVarArgOnly() ? c.Declare(texts::kVarargName) : -1;
        DeclareDirect(*body.Body, c);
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
            Expressions(l->ExprList);
            std::vector<int>& slots = l->Slots();
            slots.clear();
            for (const std::string& n : l->NameList) slots.push_back(Own(n));
        } else if (auto* lf = dynamic_cast<const LocalFunction*>(&s)) {
            Function(*lf->Body);
            lf->Slot() = Own(lf->Name);
        } else if (auto* fs = dynamic_cast<const FunctionStatement*>(&s)) {
            if (fs->DefinesName())
                fs->Slot() = Own(fs->Name->FullName[0]);
            else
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
            Block(*rp->Body);
            Expression(*rp->Condition);  // in the enclosing scope, as it runs
        } else if (auto* f = dynamic_cast<const ForStatement*>(&s)) {
            Expression(*f->Start);
            Expression(*f->End);
            if (f->Step) Expression(*f->Step);
            Construct c;
            f->VarSlot() = c.Declare(f->VarName);
            DeclareDirect(*f->Body, c);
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
            DeclareDirect(*fi->Body, c);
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
                static_cast<const VarargLiteral&>(e).Slots() = Candidates(texts::kVarargName);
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
