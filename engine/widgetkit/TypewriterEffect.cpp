/*
 * Reveals a label's text by writing an ever longer prefix of a stored copy. OnEnable or
 * ResetToBeginning only flags a restart; the next Update takes the copy and then advances offset_
 * as time passes. Reaching the end, or calling Finish, clears active_ and runs the callbacks.
 */
#include "engine/widgetkit/TypewriterEffect.h"

#include <algorithm>

#include "engine/gui/TextMetrics.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/runtime/Time.h"
#include "engine/widgetkit/NGUIText.h"
#include "engine/widgetkit/UILabel.h"

namespace engine {

namespace {
TypewriterEffect* currentEffect = nullptr;
}  // namespace

void TypewriterEffect::Describe(reflection::ClassBuilder<TypewriterEffect, MonoBehaviour>& c) {
    c.field("onFinished", &TypewriterEffect::onFinished);
    c.field("charsPerSecond", &TypewriterEffect::charsPerSecond);
    c.field("delayOnPeriod", &TypewriterEffect::delayOnPeriod);
    c.field("delayOnNewLine", &TypewriterEffect::delayOnNewLine);
    c.method("ResetToBeginning", &TypewriterEffect::ResetToBeginning);
    c.method("Finish", &TypewriterEffect::Finish);
}

TypewriterEffect* TypewriterEffect::current() { return currentEffect; }

void TypewriterEffect::OnEnable() {
    reset_ = true;
    active_ = true;
}

void TypewriterEffect::ResetToBeginning() {
    // A run still in progress ends first, callbacks included, before its state is cleared for the
    // new one.
    Finish();
    reset_ = true;
    active_ = true;
    nextChar_ = 0.0f;
    offset_ = 0;
    Update();
}

void TypewriterEffect::Finish() {
    if (!active_) return;
    // Cleared before the callbacks run, so a callback that calls Finish returns at once, and one
    // that restarts the effect keeps its new run.
    active_ = false;
    // While reset_ is still set no text has been taken, so there is nothing to complete.
    if (!reset_) {
        // Complete the text only while the label still shows what the effect wrote: a text set
        // since (a new line before a restart) stays.
        UILabel* label = GetComponent<UILabel>();
        if (label != nullptr && label->text() == fullText_.substr(0, offset_)) label->setText(fullText_);
        offset_ = fullText_.size();
    }
    finished();
}

void TypewriterEffect::finished() {
    // The previous value is put back because a callback may finish another effect, which nests
    // this call.
    TypewriterEffect* before = currentEffect;
    currentEffect = this;
    EventDelegate::Execute(onFinished);
    currentEffect = before;
}

void TypewriterEffect::Update() {
    if (!active_) return;
    UILabel* label = GetComponent<UILabel>();
    if (label == nullptr) return;
    const float now = Time::unscaledTime();
    if (reset_) {
        reset_ = false;
        offset_ = 0;
        fullText_ = label->text();
        nextChar_ = now;
    }
    // At least one character per second, which also rules out division by zero.
    const float perChar = 1.0f / static_cast<float>(std::max(charsPerSecond, 1));
    while (offset_ < fullText_.size() && nextChar_ <= now) {
        // Markup goes in one step, so the label never shows half a symbol.
        while (offset_ < fullText_.size()) {
            const NGUIText::Symbol s = NGUIText::ParseSymbol(fullText_, offset_);
            if (s.length == 0) break;
            offset_ += s.length;
        }
        if (offset_ >= fullText_.size()) break;
        std::size_t length = 1;
        TextMetrics::DecodeAt(fullText_, offset_, length);
        const char ch = fullText_[offset_];
        // Steps over a whole multi-byte character, so the prefix is not cut inside one; at least
        // one byte keeps the loop moving.
        offset_ += std::max<std::size_t>(length, 1);
        float delay = perChar;
        if (ch == '.' || ch == '!' || ch == '?') delay += delayOnPeriod;
        if (ch == '\n') delay += delayOnNewLine;
        // Added to the planned time, not to now, so a slow frame catches up: at 20 per second, 0.1
        // seconds reveals two characters.
        nextChar_ += delay;
    }
    label->setText(fullText_.substr(0, offset_));
    if (offset_ >= fullText_.size()) {
        active_ = false;
        finished();
    }
}

}  // namespace engine
