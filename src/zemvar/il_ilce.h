// Turkey's provinces, their districts and the districts' neighbourhoods, from
// the data file shipped in the program (":/zemvar/il_ilce.json": province ->
// district -> list of neighbourhoods), always sorted in Turkish letter order.
// The file is read once, off the user-interface thread, on first use; a
// failed read is not kept, so the next call tries again.
#pragma once
#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

class IlIlce {
 public:
  IlIlce() = delete;

  static QCoro::Task<QStringList> iller();
  // Empty when the province is not in the file.
  static QCoro::Task<QStringList> ilceler(QString il);
  // Empty when the province or the district is not in the file.
  static QCoro::Task<QStringList> mahalleler(QString il, QString ilce);

  // Turkish order "AaBbCcÇçDdEeFfGgĞğHhIıİiJjKkLlMmNnOoÖöPpRrSsŞşTtUuÜüVvYyZz";
  // every other character after all letters, by its code; a prefix first.
  // Negative, zero or positive, for sorting.
  static int karsilastir(const QString &a, const QString &b);
  static void sirala(QStringList &liste);

  // Tests: read another file, and forget what was read.
  static void dosyaYoluAyarla(const QString &yol);
  static void unut();
};
