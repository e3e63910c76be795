#pragma once

#include <QString>

// The program's document type: files ending in .bef or .ref. Documents are
// listed and announced, never read.
namespace MyBinFiles {

inline constexpr char16_t Name[] = u"MyBinFiles";
inline constexpr char16_t Extensions[] = u".bef;.ref";

// The open dialog's filter, naming the type: "MyBinFiles (*.bef *.ref)".
QString dialogFilter();

// True for a path whose name ends in one of the extensions, in any case.
bool hasDocumentName(const QString &path);

} // namespace MyBinFiles
