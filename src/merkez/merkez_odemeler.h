// The headquarters payments page (MerkezOdemeler): every business of the
// headquarters with its balance, last usage fee and this month's AI
// spending; a monthly AI quota per business; top-ups of several businesses
// with one card payment ("baglanti", shown in the HTML view dialog until the
// browser reaches the platform's web host); a top-up of one business from
// the headquarters' own balance. The branch balance card (SubeBakiyesi) is
// what a business under a headquarters sees in its settings instead of the
// balance box.
#pragma once
#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QString>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <optional>

#include "merkez/merkez_arka.h"
#include "platform/json.h"

class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace merkez_odemeler {

// The top-ups of the typed amounts: every listed business whose amount
// rounds to more than 0.
QList<merkez_arka::Yukleme> dagitim(const merkez_arka::Odemeler &genel,
                                    const QHash<QString, QLineEdit *> &tutarlar);
// Whether some box (also of a business no longer listed) holds a text that
// is not blank and reads as no amount of 0 or more.
bool okunamayan(const QHash<QString, QLineEdit *> &tutarlar);
// The dialog's answer for an address: the "odeme" value (empty when
// missing) once the host is the platform's web host, else nothing.
std::optional<QString> donusDegeri(const QUrl &adres);

}  // namespace merkez_odemeler

class MerkezOdemeler : public QWidget {
  Q_OBJECT
 public:
  explicit MerkezOdemeler(QWidget *ust = nullptr);

  QCoro::Task<> _oku();
  QCoro::Task<> _kartlaOde();
  QCoro::Task<> _aktar(merkez_arka::OdemeSubesi isletme);
  QCoro::Task<> _kotaKaydet(merkez_arka::OdemeSubesi isletme);

  // The second read after a successful card payment runs 4 s later through
  // this (tests run it by hand).
  using Zamanlayici = std::function<void(int ms, QObject *baglam, std::function<void()> is)>;
  static void zamanlayiciAyarla(Zamanlayici z);

  // Tests.
  const std::optional<merkez_arka::Odemeler> &genel() const { return genel_; }
  const QString &hata() const { return hata_; }
  const QString &mesaj() const { return mesaj_; }
  bool mesgul() const { return mesgul_; }
  QLineEdit *tutarKutusu(const QString &kod) const { return tutarlar_.value(kod); }
  QLineEdit *kotaKutusu(const QString &kod) const { return kotalar_.value(kod); }
  double toplam() const;
  bool kartlaOdenebilir() const;

 private:
  void _al(const std::optional<merkez_arka::Odemeler> &deger);
  void ciz();
  // The parts of the drawing once read: the payments card (with the
  // headquarters' own balance box under it), its table of businesses, one
  // business's row, the foot with the totals and the pay button, the notes.
  void odemeKarti(const merkez_arka::Odemeler &d, QVBoxLayout *gy, QWidget *g);
  QWidget *tabloAlani(const merkez_arka::Odemeler &d);
  QWidget *subeSatiri(const merkez_arka::OdemeSubesi &s, QWidget *tablo);
  QWidget *ayakCiz(const merkez_arka::Odemeler &d);
  void notlariEkle(const merkez_arka::Odemeler &d, QList<QWidget *> &cocuklar);
  // The notes on the typed amounts shown as they ask.
  void toplamNotlari(QWidget *kart);
  // A typed amount's key, the total, the card key and the notes, in place.
  void tutarDegisti(QLineEdit *e);
  QLineEdit *kutu(const QString &ipucu);
  std::optional<merkez_arka::Odemeler> genel_;
  QHash<QString, QLineEdit *> tutarlar_;
  QHash<QString, QLineEdit *> kotalar_;
  QString hata_, mesaj_;
  bool mesgul_ = false;
  QWidget *govde_ = nullptr;
};

class SubeBakiyesi : public QWidget {
  Q_OBJECT
 public:
  explicit SubeBakiyesi(QString kod, QWidget *ust = nullptr);
  const std::optional<double> &bakiye() const { return bakiye_; }

 private:
  QCoro::Task<> oku();
  void ciz();
  QString kod_;
  std::optional<double> bakiye_;
  QWidget *govde_ = nullptr;
};
