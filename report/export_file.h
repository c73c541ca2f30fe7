// The export of every place to "data.txt" in the current directory, one line per place:
//
//   postcode as 4 digits, blank, 3-character state abbreviation, blank, name, CR LF
//
// e.g. "0800  NT DARWIN\r\n". No header, no trailer. An existing file is cut to zero length.
// Writes go through a buffer; the first failed write is noticed at the check after the
// current line, after which nothing more goes into the file and the run is to end with status
// 1.
#ifndef NORV_REPORT_EXPORT_FILE_H_
#define NORV_REPORT_EXPORT_FILE_H_

#include <cstddef>
#include <string_view>

#include "console/console.h"
#include "placestore/place_reader.h"

namespace norv {

inline constexpr char ExportFileName[] = "data.txt";

class ExportFile {
 public:
  explicit ExportFile(Console& console) : console_(console) {}
  ExportFile(const ExportFile&) = delete;
  ExportFile& operator=(const ExportFile&) = delete;
  ~ExportFile();

  // Each step returns whether the export goes on (the last one: whether it succeeded). After
  // false the failure is shown, the file is closed and the run is to end with
  // RunFailedStatus.
  //
  // Creates the file and announces the export, or shows "Cannot create data.txt".
  [[nodiscard]] bool StartExport();
  // One line for `record`; shows "Error writing file" once a write has failed.
  [[nodiscard]] bool ExportPlace(const PlaceRecord& record);
  // Writes out what is left and closes the file, then shows "Done!", or "Error writing file"
  // when that fails.
  [[nodiscard]] bool EndExport();

 private:
  static constexpr size_t BufferSize = 64 * 1024;

  void Put(std::string_view bytes);
  void WriteBuffer();
  void FailWriting();

  Console& console_;
  int fd_ = -1;
  bool failed_ = false;
  size_t used_ = 0;
  char buffer_[BufferSize];
};

}  // namespace norv

#endif  // NORV_REPORT_EXPORT_FILE_H_
