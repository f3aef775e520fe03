// An allocator for types aligned to more than a pointer's width, such as blocks of sixteen bytes that
// vector code loads as operands. The standard allocator asks the C runtime for such blocks only when the
// type's alignment passes __STDCPP_DEFAULT_NEW_ALIGNMENT__, which the 32-bit Windows compiler takes to be
// sixteen while its C runtime's malloc gives eight: a vector of a type aligned to sixteen can come out
// misaligned there. This one always asks for the type's alignment.
#pragma once

#include <cstddef>
#include <new>

template <class T>
struct AlignedAllocator {
  using value_type = T;
  AlignedAllocator() = default;
  template <class U>
  AlignedAllocator(const AlignedAllocator<U>&) {}
  T* allocate(std::size_t n) { return static_cast<T*>(::operator new (n * sizeof(T), std::align_val_t{alignof(T)})); }
  void deallocate(T* p, std::size_t) { ::operator delete (p, std::align_val_t{alignof(T)}); }
  template <class U>
  bool operator==(const AlignedAllocator<U>&) const {
    return true;
  }
};
