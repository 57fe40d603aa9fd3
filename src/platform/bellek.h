// The process's heap. glibc gives every thread that allocates its own arena
// (up to eight per core), and an arena keeps the pages of what was freed in
// it: the thread pool's parses of big answers and data files would each leave
// megabytes behind that nothing uses again. `kur` caps the arenas at start-up;
// `bosalt` hands the free pages of every arena back after a large temporary
// piece of work. Both do nothing where the C library is not glibc.
#pragma once

namespace bellek {

void kur();
void bosalt();

}  // namespace bellek
