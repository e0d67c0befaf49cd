// The address sanitizer's settings of every harness (ASAN_OPTIONS in the environment still overrides
// them).
// - A quarantine of 32 MB in place of 256 MB: a freed block is still kept out of use long enough to catch
//   a use after free within an input and the next ones, while the allocator reuses memory it has already
//   touched instead of faulting in fresh pages for each allocation; the harnesses also stay far below
//   libFuzzer's memory limit.
// - Blocks are not released back to the system every few seconds, to be faulted in again at once.
// - New blocks are not filled with a pattern: the sanitizer never reports a read of a byte not yet
//   written, so the fill only costs time.

extern "C" const char* __asan_default_options();

extern "C" const char* __asan_default_options()
{
    return "quarantine_size_mb=32:allocator_release_to_os_interval_ms=-1:max_malloc_fill_size=0";
}
