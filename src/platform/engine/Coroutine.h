#pragma once

// The coroutine types behind the engine's routines. The standard header is
// used wherever the C++ library has it; the WebAssembly toolchain's library
// (LLVM 14's libc++) has only the Coroutines TS header, whose types are the
// same in all but their namespace. Routines write `coro::coroutine_handle`
// and build unchanged on both.
#if __has_include(<coroutine>)
#include <coroutine>
namespace coro = std;
#elif __has_include(<experimental/coroutine>)
#include <experimental/coroutine>
namespace coro = std::experimental;
#else
#error "this C++ library has no coroutine support"
#endif
