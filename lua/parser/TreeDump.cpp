/*
 * Serialises a syntax tree into one string by walking it depth first and appending to a shared
 * buffer. Blocks lead to statements, statements to expressions, and expressions back to blocks
 * through function bodies. Most missing children leave a "-", so an absent part reads differently
 * from an empty one. Operator chains are handled apart from the other expressions, to keep the
 * call stack short.
 */
#include "lua/parser/TreeDump.h"

#include <typeinfo>
#include <vector>

#include "lua/syntax/FunctionBody.h"
#include "lua/syntax/Operators.h"
#include "lua/syntax/Statement.h"

namespace lua {
namespace {

class Writer {
public:
    std::string out;

    // The length counts bytes and comes first, so quotes inside need no escaping: a"b is written
    // as 3"a"b".
    void Text(const std::string& s) {
        out += std::to_string(s.size());
        out += '"';
        out += s;
        out += '"';
    }
    void Names(const std::vector<std::string>& names) {
        out += '<';
        for (const std::string& n : names) Text(n);
        out += '>';
    }

    void Block(const Chunk* chunk) {
        // A null block gives "-" and a block without statements gives "{}", so a missing else
        // differs from an empty one.
        if (!chunk) {
            out += "-";
            return;
        }
        out += '{';
        for (const StmtPtr& s : chunk->Statements) Statement(s.get());
        out += '}';
    }

    // Tries the statement classes one after another and writes a tag followed by the children in a
    // fixed order. For a = 1 the result is set(var(name1"a")=[number0""1"1"]).
    void Statement(const lua::Statement* s) {
        if (!s) {
            out += "-";
        } else if (auto* a = dynamic_cast<const Assignment*>(s)) {
            out += "set(";
            for (const auto& v : a->VarList) {
                // A null target still leaves its mark, so the number of targets stays visible in
                // the output.
                if (!v) {
                    out += "-";
                    continue;
                }
                out += "var(";
                Expr(v->Base.get());
                Accesses(v->Accesses);
                out += ')';
            }
            out += '=';
            List(a->ExprList);
            out += ')';
        } else if (auto* l = dynamic_cast<const LocalAssignment*>(s)) {
            out += "local(";
            Names(l->NameList);
            List(l->ExprList);
            out += ')';
        } else if (auto* lf = dynamic_cast<const LocalFunction*>(s)) {
            out += "localfunction(";
            Text(lf->Name);
            Body(lf->Body.get());
            out += ')';
        } else if (auto* f = dynamic_cast<const FunctionStatement*>(s)) {
            out += "function(";
            if (f->Name) {
                Names(f->Name->FullName);
                // The method name stands outside the angle brackets: a path of a and b gives
                // <1"a"1"b">, while path a with method b gives <1"a">1"b".
                if (f->Name->MethodName) Text(*f->Name->MethodName);
            }
            Body(f->Body.get());
            out += ')';
        } else if (auto* r = dynamic_cast<const ReturnStatement*>(s)) {
            out += "return(";
            List(r->ExprList);
            out += ')';
        } else if (dynamic_cast<const BreakStatement*>(s)) {
            out += "break";
        } else if (auto* d = dynamic_cast<const DoStatement*>(s)) {
            out += "do";
            Block(d->Body.get());
        } else if (auto* i = dynamic_cast<const IfStatement*>(s)) {
            out += "if(";
            Expr(i->Condition.get());
            Block(i->ThenBlock.get());
            for (const auto& e : i->ElseIfs) {
                out += "elseif(";
                // A null entry is written as "elseif()", which keeps its place among the branches.
                if (e) {
                    Expr(e->Condition.get());
                    Block(e->ThenBlock.get());
                }
                out += ')';
            }
            out += "else";
            Block(i->ElseBlock.get());
            out += ')';
        } else if (auto* w = dynamic_cast<const WhileStatement*>(s)) {
            out += "while(";
            Expr(w->Condition.get());
            Block(w->Body.get());
            out += ')';
        } else if (auto* rp = dynamic_cast<const RepeatStatement*>(s)) {
            out += "repeat(";
            // The body comes before the condition here, the reverse of the while loop, following
            // the order of the source.
            Block(rp->Body.get());
            Expr(rp->Condition.get());
            out += ')';
        } else if (auto* fr = dynamic_cast<const ForStatement*>(s)) {
            out += "for(";
            Text(fr->VarName);
            Expr(fr->Start.get());
            Expr(fr->End.get());
            // A loop without a step gets "-" here, so it differs from one that spells out a step
            // of 1.
            Expr(fr->Step.get());
            Block(fr->Body.get());
            out += ')';
        } else if (auto* fi = dynamic_cast<const ForInStatement*>(s)) {
            out += "forin(";
            Names(fi->NameList);
            List(fi->ExprList);
            Block(fi->Body.get());
            out += ')';
        } else if (auto* e = dynamic_cast<const ExpressionStatement*>(s)) {
            out += "expr(";
            Expr(e->Expr.get());
            out += ')';
        } else {
            // For a class not handled above only the type's name is written, in the form the
            // compiler gives it; its fields do not take part in a comparison.
            out += "?";
            out += typeid(*s).name();
        }
    }

    void List(const ExprList& list) {
        out += '[';
        for (const ExprPtr& e : list) Expr(e.get());
        out += ']';
    }

    void Body(const FunctionBody* b) {
        if (!b) {
            out += "-";
            return;
        }
        out += "body(";
        if (b->ParamList) {
            Names(b->ParamList->NameList);
            // The flag and the vararg text are written independently, so trees that disagree on
            // just one of them still differ.
            out += b->ParamList->HasVarArg ? "+" : "";
            Text(b->ParamList->VarArg);
        } else {
            out += "-";
        }
        out += b->SelfAdded ? "self" : "";
        Block(b->Body.get());
        out += ')';
    }

    // Writes the steps in order with no bracket around them; the closing parenthesis written by
    // the caller ends the run.
    void Accesses(const std::vector<AccessPtr>& accesses) {
        for (const AccessPtr& a : accesses) {
            const Access* p = a.get();
            if (!p) {
                out += "-";
            } else if (auto* n = dynamic_cast<const NameAccess*>(p)) {
                out += '.';
                Text(n->Name);
            } else if (auto* k = dynamic_cast<const KeyAccess*>(p)) {
                out += '[';
                Expr(k->Key.get());
                out += ']';
            } else if (auto* m = dynamic_cast<const MethodCallAccess*>(p)) {
                out += ':';
                Text(m->Method);
                Arguments(m->Args.get());
            } else if (auto* c = dynamic_cast<const CallAccess*>(p)) {
                out += "call";
                Arguments(c->Args.get());
            } else {
                out += "?";
                out += typeid(*p).name();
            }
        }
    }

    // All three argument forms are written whether used or not: f() gives args([]--) and f"x"
    // gives args([]string1"x"-), which differs from f("x") with args([string1"x"]--).
    void Arguments(const lua::Arguments* a) {
        if (!a) {
            out += "-";
            return;
        }
        out += "args(";
        List(a->ArgList);
        Expr(a->StringArg.get());
        Expr(a->TableArg.get());
        out += ')';
    }

    // Operator chains can be as long as the text, so they are walked without recursing along them:
    // the left spine in a loop, and the last right operand by going round again.
    void Expr(const Expression* e) {
        // Counts the parentheses still owed by operators whose right operand the loop has moved
        // into; they are all closed after the last operand.
        std::size_t closers = 0;
        while (auto* op = dynamic_cast<const OperatorExpression*>(e)) {
            // Collects operators from the outermost down the left side. For (a + b) - c parsed
            // without a parenthesis node, the spine is "-", "+", and the output is
            // op1"-"(op1"+"(name1"a"name1"b")name1"c").
            std::vector<const OperatorExpression*> spine{op};
            while (auto* l = dynamic_cast<const OperatorExpression*>(spine.back()->LeftOperand.get()))
                spine.push_back(l);
            for (const OperatorExpression* s : spine) {
                out += "op";
                Text(s->Operator);
                out += '(';
            }
            // The innermost left operand is no operator, since the spine stopped there; a null one
            // is written as "-".
            Leaf(spine.back()->LeftOperand.get());
            // Goes from the innermost operator outwards and stops before index 0, whose right
            // operand is left to the outer loop. These inner right operands do recurse, so the
            // depth follows their nesting and not the chain's length.
            for (std::size_t i = spine.size(); i-- > 1;) {
                Expr(spine[i]->RightOperand.get());
                out += ')';
            }
            e = op->RightOperand.get();
            ++closers;
        }
        Leaf(e);
        out.append(closers, ')');
    }

    // Expects an expression that is no operator, which both calls in Expr ensure; an operator
    // passed here would end in the "?" branch. Nested expressions go back through Expr.
    void Leaf(const Expression* e) {
        if (!e) {
            out += "-";
        } else if (dynamic_cast<const NilLiteral*>(e)) {
            out += "nil";
        } else if (auto* b = dynamic_cast<const BooleanLiteral*>(e)) {
            out += "bool";
            Text(b->Text);
        } else if (auto* n = dynamic_cast<const NumberLiteral*>(e)) {
            out += "number";
            // Both spellings are written, not the value, so 16 and 0x10 differ although they
            // evaluate to the same number.
            Text(n->HexText);
            Text(n->Text);
        } else if (auto* s = dynamic_cast<const StringLiteral*>(e)) {
            out += "string";
            Text(s->Text);
        } else if (auto* v = dynamic_cast<const VarargLiteral*>(e)) {
            out += "vararg";
            Text(v->Text);
        } else if (auto* name = dynamic_cast<const VariableName*>(e)) {
            out += "name";
            Text(name->Name);
        } else if (auto* p = dynamic_cast<const ParenthesizedExpression*>(e)) {
            out += "paren(";
            Expr(p->Expr.get());
            out += ')';
        } else if (auto* pr = dynamic_cast<const PrimaryExpression*>(e)) {
            out += "primary(";
            Expr(pr->Base.get());
            Accesses(pr->Accesses);
            out += ')';
        } else if (auto* f = dynamic_cast<const FunctionExpression*>(e)) {
            out += "functionexpr(";
            Body(f->Body.get());
            out += ')';
        } else if (auto* t = dynamic_cast<const TableConstructor*>(e)) {
            out += "table(";
            for (const FieldPtr& field : t->FieldList) Field(field.get());
            out += ')';
        } else {
            out += "?";
            out += typeid(*e).name();
        }
    }

    void Field(const TableField* f) {
        if (!f) {
            out += "-";
            return;
        }
        // The kind decides the casts below, so it must agree with the field's real class; nothing
        // checks this at run time.
        switch (f->kind) {
            case TableField::Kind::Positional:
                out += "positional(";
                break;
            case TableField::Kind::Keyed:
                out += "keyed(";
                Expr(static_cast<const KeyedField*>(f)->Key.get());
                break;
            case TableField::Kind::Named:
                out += "named(";
                Text(static_cast<const NamedField*>(f)->Name);
                break;
        }
        // The value is written last for all three kinds, after the key or name if there is one: x
        // = 1 gives named(1"x"number0""1"1").
        Expr(f->Value.get());
        out += ')';
    }
};

}  // namespace

// Uses a fresh writer for each call, so dumps share no state. The chunk's Scope is not written,
// and an empty chunk gives "chunk{}".
std::string TreeDump::Of(const Chunk& chunk) {
    Writer w;
    w.out += "chunk";
    w.Block(&chunk);
    return w.out;
}

}  // namespace lua
