#include "support/PxlibTable.h"

#include <gtest/gtest.h>

extern "C" {
#include <paradox.h>
}

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "runtime/Cp1251.h"

namespace dz::test {
namespace {

pxdoc_t* Doc(void* doc) { return static_cast<pxdoc_t*>(doc); }

void CollectMessage(pxdoc_t*, int type, const char* message, void* data) {
  *static_cast<std::string*>(data) += std::to_string(type) + ": " + message + "\n";
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

std::uint32_t Le32(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

int Le16(const std::string& bytes, std::size_t at) {
  return static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8;
}

// A string pxlib allocated, freed with the document's allocator.
std::string Take(pxdoc_t* doc, char* text, std::size_t size) {
  std::string value(text, size);
  doc->free(doc, text);
  return value;
}

bool AllZero(const char* data, int size) {
  for (int i = 0; i < size; ++i)
    if (data[i] != 0) return false;
  return true;
}

}  // namespace

PxlibTable::PxlibTable(const std::string& nativeBase) : base_(nativeBase) {
  PX_boot();
  pxdoc_t* doc = PX_new3(CollectMessage, nullptr, nullptr, nullptr, &messages_);
  if (doc == nullptr || PX_open_file(doc, (nativeBase + ".DB").c_str()) < 0) {
    ADD_FAILURE() << "pxlib cannot open " << nativeBase << ".DB: " << messages_;
    if (doc != nullptr) PX_delete(doc);
    return;
  }
  doc_ = doc;
  const pxfield_t* fields = PX_get_fields(doc);
  for (int i = 0; i < PX_get_num_fields(doc); ++i)
    fields_.push_back(
        {Cp1251ToUtf8(fields[i].px_fname), static_cast<unsigned char>(fields[i].px_ftype), fields[i].px_flen});
}

PxlibTable::~PxlibTable() {
  if (doc_ != nullptr) {
    PX_close(Doc(doc_));
    PX_delete(Doc(doc_));
  }
}

int PxlibTable::records() const { return doc_ != nullptr ? PX_get_num_records(Doc(doc_)) : 0; }

PxlibHeader PxlibTable::header() const {
  PxlibHeader h;
  if (doc_ == nullptr) return h;
  const pxhead_t* head = Doc(doc_)->px_head;
  h.fileType = head->px_filetype;
  h.keyFields = head->px_primarykeyfields;
  h.codePage = head->px_doscodepage;
  h.blockKb = head->px_maxtablesize;
  h.autoInc = head->px_autoinc;
  h.fileBlocks = static_cast<int>(head->px_fileblocks);
  h.firstBlock = static_cast<int>(head->px_firstblock);
  h.lastBlock = static_cast<int>(head->px_lastblock);
  h.recordSize = head->px_recordsize;
  return h;
}

std::string PxlibTable::Record(int record, PxlibBlock* block) {
  if (doc_ == nullptr) return {};
  std::string data(static_cast<std::size_t>(PX_get_recordsize(Doc(doc_))), '\0');
  int deleted = 0;
  pxdatablockinfo_t info{};
  if (PX_get_record2(Doc(doc_), record, data.data(), &deleted, &info) == nullptr) {
    ADD_FAILURE() << "pxlib cannot read record " << record << ": " << messages_;
    return {};
  }
  if (block != nullptr) *block = {info.number, info.prev, info.next, info.numrecords};
  return data;
}

PxlibBlock PxlibTable::Block(int record) {
  PxlibBlock block;
  Record(record, &block);
  return block;
}

std::string PxlibTable::BlobFromFile(const std::string& leader) const {
  const std::uint32_t offset = Le32(leader, 0) & 0xFFFFFF00u;
  const std::uint32_t index = Le32(leader, 0) & 0xFFu;
  const std::uint32_t length = Le32(leader, 4);
  const std::string mb = ReadAll(base_ + ".MB");
  // A single-blob block: type 2, its size in 4 KB chunks, the length, a modification number,
  // then the data.
  if (index != 0xFF || offset + 9 > mb.size() || mb[offset] != 2 || Le32(mb, offset + 3) != length ||
      offset + 9 + length > mb.size() || offset + Le16(mb, offset + 1) * 4096u > mb.size() ||
      9 + length > Le16(mb, offset + 1) * 4096u) {
    ADD_FAILURE() << "no single-blob block of " << length << " bytes at " << offset << " of " << base_ << ".MB";
    return {};
  }
  return mb.substr(offset + 9, length);
}

std::string PxlibTable::Cell(int record, int field) {
  const std::string data = Record(record, nullptr);
  if (data.empty()) return "(unreadable)";
  pxdoc_t* doc = Doc(doc_);
  std::size_t at = 0;
  for (int i = 0; i < field; ++i) at += static_cast<std::size_t>(fields_[i].bytes);
  char* p = const_cast<char*>(data.data()) + at;
  const int size = fields_[field].bytes;
  if (AllZero(p, size)) return "NULL";
  const auto failed = [&] { return "(pxlib failed: " + messages_ + ")"; };
  switch (fields_[field].type) {
    case pxfAlpha: {
      char* value = nullptr;
      if (PX_get_data_alpha(doc, p, size, &value) <= 0) return failed();
      return Cp1251ToUtf8(Take(doc, value, std::strlen(value)));
    }
    case pxfShort: {
      short value = 0;
      if (PX_get_data_short(doc, p, size, &value) <= 0) return failed();
      return std::to_string(value);
    }
    case pxfLong:
    case pxfAutoInc: {
      long value = 0;
      if (PX_get_data_long(doc, p, size, &value) <= 0) return failed();
      return std::to_string(value);
    }
    case pxfNumber:
    case pxfCurrency: {
      double value = 0;
      if (PX_get_data_double(doc, p, size, &value) <= 0) return failed();
      char text[40];
      std::snprintf(text, sizeof text, "%.17g", value);
      return text;
    }
    case pxfLogical: {
      char value = 0;
      if (PX_get_data_byte(doc, p, size, &value) <= 0) return failed();
      return value != 0 ? "true" : "false";
    }
    case pxfDate: {
      long value = 0;
      if (PX_get_data_long(doc, p, size, &value) <= 0) return failed();
      char* text = PX_date2string(doc, value, "Y-m-d");
      return Take(doc, text, std::strlen(text));
    }
    case pxfTimestamp: {
      double value = 0;
      if (PX_get_data_double(doc, p, size, &value) <= 0) return failed();
      // Milliseconds since day 0; the date through pxlib's calendar.
      const auto ms = static_cast<long long>(value);
      const long long inDay = ms % 86400000;
      char* date = PX_date2string(doc, static_cast<long>(ms / 86400000), "Y-m-d");
      char time[32];
      std::snprintf(time, sizeof time, " %02lld:%02lld:%02lld.%03lld", inDay / 3600000, inDay / 60000 % 60,
                    inDay / 1000 % 60, inDay % 1000);
      return Take(doc, date, std::strlen(date)) + time + (value == std::floor(value) ? "" : " (fraction)");
    }
    case pxfMemoBLOb:
    case pxfBLOb: {
      const std::string leader = data.substr(at + static_cast<std::size_t>(size) - 10, 10);
      std::string bytes;
      if (Le32(leader, 0) != 0) {
        bytes = BlobFromFile(leader);
        // The record keeps the first bytes of the data too.
        const std::string head = data.substr(at, static_cast<std::size_t>(size) - 10);
        EXPECT_EQ(head.substr(0, std::min(head.size(), bytes.size())), bytes.substr(0, head.size()));
      } else {
        int mod = 0, length = 0;
        char* value = nullptr;
        if (PX_get_data_blob(doc, p, size, &mod, &length, &value) <= 0) return failed();
        bytes = Take(doc, value, static_cast<std::size_t>(length));
      }
      return fields_[field].type == pxfMemoBLOb ? Cp1251ToUtf8(bytes) : bytes;
    }
    default:
      return "(type " + std::to_string(fields_[field].type) + ")";
  }
}

std::vector<RawBlock> RawBlocks(const std::string& nativeBase) {
  const std::string file = ReadAll(nativeBase + ".DB");
  std::vector<RawBlock> blocks;
  if (file.size() < 0x78) return blocks;
  const std::size_t headerSize = static_cast<std::size_t>(Le16(file, 2));
  const std::size_t blockSize = static_cast<unsigned char>(file[5]) * 1024u;
  for (std::size_t at = headerSize; at + blockSize <= file.size(); at += blockSize)
    blocks.push_back({Le16(file, at), Le16(file, at + 2), static_cast<std::int16_t>(Le16(file, at + 4))});
  return blocks;
}

}  // namespace dz::test
