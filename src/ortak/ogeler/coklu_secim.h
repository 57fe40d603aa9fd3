// A titled group of filter chips from which the user picks any number of
// values. Optionally the group also edits the list of names it offers (add,
// delete, rename) and each name's aliases: other written forms that count as
// that name on receipts and records.
//
// The group keeps no data: the owner keeps the selection, the list and the
// aliases, receives every change through its callbacks, saves it and hands
// the new values back with `ayarla`. The editing mode survives `ayarla`.
#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

class QLineEdit;
class QPushButton;
class QToolButton;
class QLabel;
class QVBoxLayout;
class QLayout;

struct CokluSecimSecenegi {
  QString deger;   // what goes into the selection
  QString etiket;  // what the chip shows
};

// Editing of the offered names. The callbacks save and report their own
// failures; the group does not catch them.
struct CokluSecimDuzenleme {
  std::function<QCoro::Task<>(QStringList)> kaydet;
  QStringList liste;
  std::function<QCoro::Task<>(QMap<QString, QStringList>)> yazimKaydet;
  QMap<QString, QStringList> yazimlar;
};

namespace bilesenler {

// Names match when equal after the language-neutral lower-casing ("Nakit" and
// "nakit" match; "İ" does not become a plain "i").
bool adlarEsit(const QString &a, const QString &b);

class CokluSecim : public QWidget {
  Q_OBJECT
 public:
  CokluSecim(QString baslik, QList<CokluSecimSecenegi> secenekler, QSet<QString> secili,
             std::function<void(QSet<QString>)> degisti,
             std::optional<CokluSecimDuzenleme> duzenleme = std::nullopt, QWidget *ust = nullptr);

  // The owner's rebuild with new values; the mode and the new-name text stay.
  void ayarla(QList<CokluSecimSecenegi> secenekler, QSet<QString> secili,
              std::optional<CokluSecimDuzenleme> duzenleme);

  // "", "ekle", "duzenle" or "sil".
  const QString &mod() const { return _mod; }
  void modSec(const QString &mod);
  QLineEdit *yeniAdAlani() const { return yeni_; }

  // Position in the list of the first name matching the option's label or
  // value; -1 when none does or nothing is editable.
  int _listede(const CokluSecimSecenegi &secenek) const;

  QCoro::Task<> _ekle();
  QCoro::Task<> _sil(int konum);
  // Opens the edit dialog of an option; completes when it has closed.
  QCoro::Task<> _duzenle(CokluSecimSecenegi secenek);

 private:
  void _ciz();
  QString baslik_;
  QList<CokluSecimSecenegi> secenekler_;
  QSet<QString> secili_;
  std::function<void(QSet<QString>)> degisti_;
  std::optional<CokluSecimDuzenleme> duzenleme_;
  QString _mod;
  bool mesgul_ = false;

  QLabel *baslikEtiketi_ = nullptr;
  QPushButton *ekleDugmesi_ = nullptr, *duzenleDugmesi_ = nullptr, *silDugmesi_ = nullptr;
  QLabel *bos_ = nullptr;
  QWidget *cipler_ = nullptr;
  QLayout *akis_ = nullptr;
  QWidget *yeniKutusu_ = nullptr;
  QLineEdit *yeni_ = nullptr;
  QToolButton *yeniEkle_ = nullptr;
};

}  // namespace bilesenler
