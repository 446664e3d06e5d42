#pragma once

// Huge pages for the import's large buffers (a file's text, its code
// assignments): tens of megabytes written once otherwise cost a page fault
// per 4 KiB.

#include <cstddef>

namespace tvx {

// Asks the kernel to back the whole 2 MiB pages within the buffer with huge
// pages. Only advice: nothing changes where the kernel or the platform
// declines.
void advise_huge_pages(void* data, std::size_t size);

} // namespace tvx
