#pragma once
// What a coroutine may wait on (with co_await or co_yield):
//   nullptr                     the next frame
//   WaitForSeconds(s)           s seconds of game time (scaled; never ends while the scale is 0)
//   WaitForSecondsRealtime(s)   s seconds of real time
//   WaitForEndOfFrame()         the end of this frame
//   WaitForFixedUpdate()        the next fixed step, after its FixedUpdate
//   WaitUntil(p) / WaitWhile(p) until p() is true / false, tested at once and then every frame
//   a nested body (IEnumerator) it runs to its end as part of this coroutine
//   a started Coroutine         until that coroutine has ended (finished, stopped or failed)
//   any object with `bool keepWaiting() const`, by reference or pointer (it must outlive the wait)
// Every wait of a time lasts at least until the next frame. A wait object only holds its
// parameters, so one object may be waited on again and again.

#include <functional>
#include <utility>

namespace engine {

class WaitForSeconds {
public:
    explicit WaitForSeconds(float seconds) noexcept : seconds(seconds) {}
    float seconds;
};

class WaitForSecondsRealtime {
public:
    explicit WaitForSecondsRealtime(float seconds) noexcept : seconds(seconds) {}
    float seconds;
};

struct WaitForEndOfFrame {};
struct WaitForFixedUpdate {};

class WaitUntil {
public:
    explicit WaitUntil(std::function<bool()> predicate) : predicate(std::move(predicate)) {}
    std::function<bool()> predicate;
};

class WaitWhile {
public:
    explicit WaitWhile(std::function<bool()> predicate) : predicate(std::move(predicate)) {}
    std::function<bool()> predicate;
};

}  // namespace engine
