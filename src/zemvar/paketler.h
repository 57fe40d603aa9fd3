// The one line of text that a page shows for a failure.
#pragma once
#include <QString>
#include <exception>

namespace paketler {

// A backend database error (failed table query or procedure) gives its message;
// any other failure its text with the first "Exception: " removed. Then one
// leading code "^[A-Z_]+: " goes, and button-right notes are rewritten with
// the button's name. May be empty: callers that must show something put their
// own fallback in its place. Never throws.
QString hataMetni(std::exception_ptr hata);
QString hataMetni(const std::exception &hata);

// The steps, for the other error texts built on the same rules.
// The failure's own text (step 1); empty for a null or an unknown failure.
QString hamMetin(std::exception_ptr hata);
QString hamMetin(const std::exception &hata);
// Removes one leading code of ASCII capitals and underscores, with ": ".
QString kodunuAt(const QString &metin);

}  // namespace paketler
