#pragma once

namespace quillet {

// Sets the C library's allocator up for one command on one big file, before
// anything is allocated: one heap for every thread, since the command's
// threads take turns (the reader works while the main thread waits for it),
// and large pages for that heap where the system offers them on request, so
// that the tens of megabytes a large document's objects take are not mapped
// in page by page. Nothing where the C library is not glibc.
void tuneAllocatorForOneCommand();

}  // namespace quillet
