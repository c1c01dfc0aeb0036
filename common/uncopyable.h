// The base of a guard that releases what it holds: it cannot be copied, so
// what it holds is released once. No system header, so that the text core's
// guards can use it too.
#pragma once

struct uncopyable {
    uncopyable() = default;
    uncopyable(const uncopyable&) = delete;
    uncopyable& operator=(const uncopyable&) = delete;
};
