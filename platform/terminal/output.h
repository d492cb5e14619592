// The screen encoder's bytes as they are made: a buffer kept from frame to
// frame, written through a pointer. A frame is thousands of appends of a
// few bytes each; through std::string each would check and copy on its own.
// A short piece kept padded (Padded) is copied as one block of its whole
// room and the end moved by its length: the bytes past it are overwritten
// by the next append or left beyond the end.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace textwin::terminal {

// Room a padded piece may be read and written in whole.
constexpr size_t PaddedRoom = 32;

// A short capability kept where a whole block of it may be read.
struct Padded {
  char Bytes[PaddedRoom] = {};
  size_t Size = 0;
  bool Long = false;  // longer than the room: kept in Text only
  std::string Text;

  Padded() = default;
  explicit Padded(const std::string& text)
      : Size(text.size()), Long(text.size() > PaddedRoom), Text(text) {
    if (!Long) std::memcpy(Bytes, text.data(), text.size());
  }
};

class Output {
 public:
  void Clear() {
    if (bytes_.size() < PaddedRoom * 4) bytes_.resize(4096);
    at_ = bytes_.data();
    limit_ = at_ + bytes_.size() - PaddedRoom;
  }
  size_t Size() const { return static_cast<size_t>(at_ - bytes_.data()); }
  bool Empty() const { return at_ == bytes_.data(); }
  char Back() const { return at_[-1]; }
  void PopBack() { --at_; }
  std::string_view View() const { return {bytes_.data(), Size()}; }

  void Put(char c) {
    Room(1);
    *at_++ = c;
  }
  void Append(const char* data, size_t size) {
    Room(size);
    std::memcpy(at_, data, size);
    at_ += size;
  }
  void Append(std::string_view text) { Append(text.data(), text.size()); }
  // `data` may be read PaddedRoom bytes from its start, and `size` fits in that.
  void AppendPadded(const char* data, size_t size) {
    Room(PaddedRoom);
    std::memcpy(at_, data, PaddedRoom);
    at_ += size;
  }
  void Append(const Padded& piece) {
    if (piece.Long) [[unlikely]] {
      Append(piece.Text);
    } else {
      AppendPadded(piece.Bytes, piece.Size);
    }
  }
  // Where `size` bytes may be written directly; Advance says how many were.
  char* Reserve(size_t size) {
    Room(size);
    return at_;
  }
  void Advance(size_t size) { at_ += size; }

 private:
  // Room for `size` bytes and a padded block's beyond them.
  void Room(size_t size) {
    if (static_cast<size_t>(limit_ - at_) < size) [[unlikely]]
      Grow(size);
  }
  [[gnu::noinline]] void Grow(size_t size) {
    const size_t used = Size();
    bytes_.resize(2 * (bytes_.size() + size + PaddedRoom));
    at_ = bytes_.data() + used;
    limit_ = bytes_.data() + bytes_.size() - PaddedRoom;
  }

  std::vector<char> bytes_;
  // Where the next byte goes, and PaddedRoom before the end: every append
  // reads them.
  char* at_ = nullptr;
  char* limit_ = nullptr;
};

}  // namespace textwin::terminal
