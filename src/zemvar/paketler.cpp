/*
 * Turns a caught failure into the line a page shows: hamMetin picks the text by the failure's
 * type, kodunuAt strips a leading code, and cihaz_ekrani rewrites the rest. The exception_ptr
 * overloads end in the same steps.
 */
#include "zemvar/paketler.h"

#include <QRegularExpression>

#include "platform/hatalar.h"
#include "zemvar/cihaz_ekrani.h"

namespace paketler {

namespace {

QString exceptionOnekiniAt(QString metin) {
  // Texts that passed through other clients carry their exception's type name
  // ("Exception: ...", "PostgrestException: ..."): only the first one goes.
  const qsizetype yer = metin.indexOf(QLatin1String("Exception: "));
  if (yer >= 0) metin.remove(yer, 11);
  return metin;
}

}  // namespace

QString hamMetin(const std::exception &hata) {
  // The message of a database error is returned as it is, even if it contains "Exception: ".
  if (const auto *vt = dynamic_cast<const VeritabaniHatasi *>(&hata)) return vt->mesaj;
  return exceptionOnekiniAt(QString::fromUtf8(hata.what()));
}

QString hamMetin(std::exception_ptr hata) {
  if (!hata) return {};
  try {
    // Standard C++ reaches the object behind an exception_ptr only by rethrowing it.
    std::rethrow_exception(hata);
  } catch (const std::exception &e) {
    return hamMetin(e);
  } catch (const QString &s) {
    return exceptionOnekiniAt(s);
  } catch (const char *s) {
    return exceptionOnekiniAt(QString::fromUtf8(s ? s : ""));
  } catch (...) {
    return {};
  }
}

QString kodunuAt(const QString &metin) {
  static const QRegularExpression kod(QStringLiteral("^[A-Z_]+: "));
  const auto eslesme = kod.match(metin);
  // "AB_C: Olmaz" becomes "Olmaz"; "Hata: Olmaz" stays, as small letters do not match.
  return eslesme.hasMatch() ? metin.mid(eslesme.capturedEnd()) : metin;
}

QString hataMetni(const std::exception &hata) {
  return cihaz_ekrani::dugmeAdlariniYaz(kodunuAt(hamMetin(hata)));
}

QString hataMetni(std::exception_ptr hata) {
  return cihaz_ekrani::dugmeAdlariniYaz(kodunuAt(hamMetin(std::move(hata))));
}

}  // namespace paketler
