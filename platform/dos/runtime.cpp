// What g++ expects of a C runtime, for a program that has none: the four
// memory routines it calls for block moves and initialisations. They work
// on near memory, where DS = ES, with the 386's string instructions.
#include <cstddef>

extern "C" {

void* memcpy(void* destination, const void* source, size_t count) {
  void* to = destination;
  asm volatile("rep movsb (%%esi), %%es:(%%edi)"
               : "+D"(to), "+S"(source), "+c"(count)
               :
               : "memory");
  return destination;
}

void* memmove(void* destination, const void* source, size_t count) {
  const char* from = static_cast<const char*>(source);
  char* to = static_cast<char*>(destination);
  if (to <= from || to >= from + count) return memcpy(destination, source, count);
  // Overlapping with the destination above: from the top down.
  from += count - 1;
  to += count - 1;
  asm volatile("std\n\trep movsb (%%esi), %%es:(%%edi)\n\tcld"
               : "+D"(to), "+S"(from), "+c"(count)
               :
               : "memory");
  return destination;
}

void* memset(void* destination, int value, size_t count) {
  void* to = destination;
  asm volatile("rep stosb %%al, %%es:(%%edi)" : "+D"(to), "+c"(count) : "a"(value) : "memory");
  return destination;
}

int memcmp(const void* first, const void* second, size_t count) {
  const unsigned char* a = static_cast<const unsigned char*>(first);
  const unsigned char* b = static_cast<const unsigned char*>(second);
  for (; count > 0; --count, ++a, ++b) {
    if (*a != *b) return *a - *b;
  }
  return 0;
}

}  // extern "C"
