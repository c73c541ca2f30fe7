#include "tools/packer/record_layout.h"

#include <algorithm>

#include "placestore/place_data.h"

namespace norv::packer {
namespace {

class Layout {
 public:
  Layout(std::vector<PackedRecord>& records, const NamePacker& packer, uint32_t blockSize)
      : records_(records), packer_(packer), blockSize_(blockSize) {}

  std::string Run() {
    starts_.resize(records_.size());
    uint32_t offset = 0;
    for (size_t i = 0; i < records_.size(); ++i) {
      starts_[i] = offset;
      uint32_t name = offset + RecordHeaderSize;
      uint32_t block = name / blockSize_;
      if (block < 2 && !records_[i].packedName.empty()) {
        uint32_t position = name % blockSize_ + 1;
        uint32_t tailLimit = TailLimit(blockSize_);
        // The terminator lies at position + length; it must not pass the block's end.
        if (position < tailLimit && position + records_[i].packedName.size() > blockSize_) {
          std::string error = MoveUp(i, block * blockSize_, tailLimit - position);
          if (!error.empty()) return error;
          offset = starts_[i];
        }
      }
      offset += RecordOverhead + uint32_t(records_[i].packedName.size());
    }
    return {};
  }

 private:
  // Adds exactly `bytes` to the names of the records before record i whose names start at
  // or after `blockStart`, so that record i's name moves up by that much. Those records all end
  // before record i does, so they stay inside the block.
  std::string MoveUp(size_t i, uint32_t blockStart, uint32_t bytes) {
    uint32_t left = bytes;
    size_t first = i;
    for (size_t j = i; j-- > 0 && left > 0 && starts_[j] + RecordHeaderSize >= blockStart;) {
      first = j;
      std::vector<uint8_t>& packed = records_[j].packedName;
      uint64_t lengths = packer_.PackedLengths(records_[j].place->name);
      for (uint32_t more = left; more > 0; --more) {
        uint32_t length = uint32_t(packed.size()) + more;
        if (length < 64 && (lengths >> length & 1)) {
          packed = packer_.PackToLength(records_[j].place->name, int(length));
          left -= more;
          break;
        }
      }
    }
    if (left > 0)
      return "place " + DescribePlace(*records_[i].place) + ": its name starts below the tail " +
             "limit of block " + std::to_string(blockStart / blockSize_ + 1) +
             " and would run past the block's end, and the names before it cannot take the " +
             std::to_string(bytes) + " bytes that would move it up to the tail limit";
    for (size_t k = first + 1; k <= i; ++k)
      starts_[k] = starts_[k - 1] + RecordOverhead + uint32_t(records_[k - 1].packedName.size());
    return {};
  }

  std::vector<PackedRecord>& records_;
  const NamePacker& packer_;
  uint32_t blockSize_;
  std::vector<uint32_t> starts_;  // stream offset of each record laid out so far
};

}  // namespace

std::string LayOutRecords(std::vector<PackedRecord>& records, const NamePacker& packer,
                          uint32_t blockSize, std::vector<uint8_t>& stream) {
  std::string error = Layout(records, packer, blockSize).Run();
  if (!error.empty()) return error;
  for (const PackedRecord& record : records) {
    stream.push_back(uint8_t(record.place->postcode & 0xFF));
    stream.push_back(uint8_t(record.place->postcode >> 8));
    stream.push_back(uint8_t(record.place->state));
    stream.insert(stream.end(), record.packedName.begin(), record.packedName.end());
    stream.push_back(0);
  }
  return {};
}

}  // namespace norv::packer
