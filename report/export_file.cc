#include "report/export_file.h"

#include <cstring>

#include "placestore/code_text.h"
#include "placestore/state_names.h"

namespace norv {

// The announcement is handed on before anything is written, so that it shows while a slow
// target (a pipe read slowly, a network folder) takes the lines, and before a pipe's wait for
// a reader.
bool ExportFile::StartExport() {
  if (file_.Open(ExportFileName) != 0) return FailCreating();
  console_.WriteText(ExportSendingText);
  console_.NewLine();
  console_.Flush();
  return file_.WaitForReader() == 0 || FailCreating();
}

bool ExportFile::FailCreating() {
  console_.WriteFailure(ExportCannotCreateText);
  return false;
}

void ExportFile::Put(std::string_view bytes) {
  while (!bytes.empty()) {
    size_t n = bytes.size() < BufferSize - used_ ? bytes.size() : BufferSize - used_;
    std::memcpy(buffer_ + used_, bytes.data(), n);
    used_ += n;
    bytes.remove_prefix(n);
    if (used_ == BufferSize) WriteBuffer();
  }
}

// Only a real failure (a full disk, an I/O error) counts, not a short or interrupted write;
// once one has happened, nothing more is written.
void ExportFile::WriteBuffer() {
  if (!failed_ && WriteAll(file_.Descriptor(), std::string_view(buffer_, used_), write_) != 0) {
    failed_ = true;
  }
  used_ = 0;
}

void ExportFile::FailWriting() {
  file_.Discard();
  console_.WriteFailure(ExportWriteFailedText);
}

bool ExportFile::ExportPlace(const PlaceRecord& record) {
  char line[4 + 1 + 3 + 1 + MaxNameLength + 2 + 1];
  size_t n = 0;
  auto put = [&](std::string_view piece) {
    std::memcpy(line + n, piece.data(), piece.size());
    n += piece.size();
  };
  put(CodeText(record.postcode).view());
  put(" ");
  put(StateName(record.state));
  put(" ");
  put(record.name.view());
  put("\r\n");
  Put(std::string_view(line, n));
  if (!failed_) return true;
  FailWriting();
  return false;
}

bool ExportFile::EndExport() {
  WriteBuffer();
  if (failed_ || file_.Commit() != 0) {
    FailWriting();
    return false;
  }
  console_.WriteText(ExportDoneText);
  console_.NewLine();
  return true;
}

}  // namespace norv
