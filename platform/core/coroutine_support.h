// The standard coroutine names (std::coroutine_handle, std::suspend_always, ...) on every compiler we
// build with. The web toolchain's libc++ still has them only under std::experimental.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>

namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
