#include "platform/bellek.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace bellek {

void kur() {
#if defined(__GLIBC__)
  // Two arenas: the user-interface thread's and one that the workers share.
  // Their work is parsing and building pictures, not contended allocation.
  mallopt(M_ARENA_MAX, 2);
#endif
}

void bosalt() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

}  // namespace bellek
