// Small pieces the job postings screens share: the one-line time box of the
// shift screens' look ("SS:DD"), the reading of a typed time, and the page
// clock that tests set.
#pragma once
#include <QDateTime>
#include <QLineEdit>
#include <QString>
#include <functional>
#include <optional>

namespace ilan {

// Minutes since midnight of "H:MM" or "HH:MM" (hour up to 23, minute up to
// 59); nothing for any other text.
std::optional<int> saatDakika(const QString &metin);

// The digits typed, at most four, with ":" after the first two when there
// are more than two.
QString saatBicimle(const QString &yazilan);

// A dense time field: the hint "SS:DD", digits only, the colon put in as
// typed, every change handed to `degisti`.
class SaatKutusu : public QLineEdit {
  Q_OBJECT
 public:
  SaatKutusu(const QString &deger, std::function<void(QString)> degisti, bool kapali = false,
             int genislik = 80, QWidget *ust = nullptr);

 private:
  std::function<void(QString)> degisti_;
};

// The local date and time now; tests give their own clock (null: the system's).
QDateTime simdi();
void saatAyarla(std::function<QDateTime()> saat);

}  // namespace ilan
