#pragma once

// MORVANE_SANITIZED is 1 in a build with a sanitizer, whose allocator neither tells the heap in
// use nor lays the heap out as the system allocator does.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define MORVANE_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define MORVANE_SANITIZED 1
#endif
#endif
