#!/usr/bin/env bash
# Starts one process of the sanitizer build (the test executables' launcher).
# The address checker is told not to follow __tls_get_addr: it guesses the extent of a dynamic TLS
# block from the 16 bytes before it whenever the block starts 16 bytes into a page, and a heap
# block there (the GL driver's TLS, by chance of the heap's layout) hands the leak scan at exit a
# bogus range that crashes it. Unfollowed, those blocks are still scanned: they are heap chunks
# reached from the thread's vector of TLS blocks.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}intercept_tls_get_addr=0"
exec "$@"
