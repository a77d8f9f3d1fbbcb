#include "lua/syntax/FunctionBody.h"

#include "lua/LuaTexts.h"
#include "lua/syntax/Chunk.h"
#include "lua/values/LuaMultiValue.h"

namespace lua {
namespace {

const LuaString& varargKey() {
    static const GcPtr<LuaString>* key = new GcPtr<LuaString>(LuaString::Intern(texts::kVarargName));
    return **key;
}

}  // namespace

const std::vector<GcPtr<LuaString>>& ParamList::MakeKeys() const {
    {
        keys_.clear();
        for (const std::string& n : NameList) keys_.push_back(LuaString::Intern(n));
        for (std::size_t i = 0; i < keys_.size(); ++i)
            for (std::size_t j = 0; j < i; ++j)
                if (keys_[i] == keys_[j]) distinct_ = false;
        keysReady_ = true;
    }
    return keys_;
}

LuaValue FunctionBody::Evaluate(LuaTable& scope) const {
    return LuaValue::From(MakeGc<FunctionClosure>(GcPtr<LuaTable>(&scope), shared_from_this()));
}

FunctionClosure::FunctionClosure(GcPtr<LuaTable> capturedScope, std::shared_ptr<const FunctionBody> body)
    : capturedScope_(std::move(capturedScope)), body_(std::move(body)) {}

LuaValue FunctionClosure::Call(LuaArgs arguments) const {
    if (!capturedScope_) return LuaValue::Absent();  // cleared by the collector: nothing to run in
    GcPtr<LuaTable> scope = LuaTable::MakeScope(capturedScope_);
    const lua::ParamList& params = *body_->ParamList;
    const auto& keys = params.Keys();
    if (keys.empty()) {
        if (params.HasVarArgOnly())
            scope->SetValue(varargKey(), LuaValue::From(LuaMultiValue::Make({arguments.begin(), arguments.end()})));
    } else {
        std::size_t n = std::min(keys.size(), arguments.size());
        if (params.Distinct()) {
            // A nil argument leaves its parameter unbound, as SetValue would.
            for (std::size_t i = 0; i < n; ++i)
                if (!arguments[i].IsNil()) scope->DeclareFresh(*keys[i], arguments[i]);
        } else {
            for (std::size_t i = 0; i < n; ++i) scope->SetValue(*keys[i], arguments[i]);
        }
        if (params.HasVarArg && arguments.size() > keys.size())
            scope->SetValue(varargKey(),
                            LuaValue::From(LuaMultiValue::Make(
                                {arguments.begin() + static_cast<std::ptrdiff_t>(keys.size()), arguments.end()})));
    }
    bool breakFlag = false;
    ExecResult r = body_->Body->ExecuteIn(*scope, breakFlag);
    LuaTable::RecycleScope(std::move(scope));
    return r ? std::move(*r) : LuaValue::Absent();
}

void FunctionClosure::Traverse(const GcVisitor& visit) const { visit(capturedScope_.get()); }

void FunctionClosure::ClearReferences() { capturedScope_ = nullptr; }

}  // namespace lua
