// The loyalty programme (off, a stamp card or points) and the discount
// coupons of the business on the settings page. The backend computes every
// discount; the box only edits what it stores.
#pragma once
#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <exception>
#include <optional>

#include "platform/json.h"

class QVBoxLayout;

namespace isletme_ayar_sadakat {

// A value for a field: a whole number as such (10.0 gives "10"), another
// number with a point, null as the empty text, anything else as its text.
QString metin(const Json &deger);
// A typed number with "," read as "."; NaN when it does not read.
double sayi(const QString &metin);
// The user text of a failure, without the area code of the backend.
QString hata(std::exception_ptr e);
// What the code field keeps of a typed text: Turkish upper case ("i" gives
// "İ"), no white space, at most 20 characters.
QString kuponKodu(const QString &yazilan);
// The conditions of a coupon joined with " · ": minimum, start, end and the
// per-person limit, each when it applies.
QString kosul(const Json &kupon);
// The "Kullanım" cell: uses, "/limit" when there is one, a blank.
QString kullanim(const Json &kupon);
// What the stamps field saves: a whole number of at least 2; 2 for what
// does not read as one.
int damgaSayisi(const QString &metin);

// The coupon being created or edited.
struct KuponFormu {
  std::optional<qint64> id;
  QString kod;
  QString tur = QStringLiteral("yuzde");
  QString deger;
  QString altSinir;
  std::optional<QDateTime> baslangic;
  std::optional<QDateTime> bitis;
  QString toplam;
  QString kisi;
  QStringList kanallar{QStringLiteral("site"), QStringLiteral("whatsapp"), QStringLiteral("kasa")};
  bool aktif = true;

  // The form of a listed coupon.
  static KuponFormu kupondan(const Json &kupon);
  // The arguments of "kupon_kaydet" after "f", in order.
  Json govde(const QString &firma) const;
};

}  // namespace isletme_ayar_sadakat

class SadakatKuponKutusu : public QWidget {
  Q_OBJECT
 public:
  explicit SadakatKuponKutusu(QString kod, QWidget *ust = nullptr);

  bool yuklendi() const { return veri_.has_value(); }
  QString hata() const { return hata_; }
  QString mesaj() const { return mesaj_; }
  QString tur() const { return tur_; }
  std::optional<qint64> hediyeUrun() const { return hediyeUrun_; }
  QList<std::pair<QString, qint64>> urunler() const { return urunler_; }
  // The open coupon form (tests set its moments through it).
  isletme_ayar_sadakat::KuponFormu *form() { return form_ ? &*form_ : nullptr; }
  // Draws again from the state.
  void ciz();

 private:
  QCoro::Task<> _oku();
  QCoro::Task<> _urunleriOku();
  QCoro::Task<> _ayarKaydet();
  QCoro::Task<> _kuponKaydet();
  QCoro::Task<> _kuponSil(Json kupon);
  QCoro::Task<> _anSec(bool baslangic);
  void _formAc(isletme_ayar_sadakat::KuponFormu f);
  QWidget *_ayarBolumu(QWidget *ust);
  QWidget *_kuponFormu(QWidget *ust);
  QWidget *_kuponTablosu(QWidget *ust);

  QString kod_;
  std::optional<Json> veri_;
  QString tur_ = QStringLiteral("kapali");
  QString hediyeTuru_ = QStringLiteral("urun");
  std::optional<qint64> hediyeUrun_;
  QString damga_;
  QString hediyeTutar_;
  QString puan_;
  QList<std::pair<QString, qint64>> urunler_;
  std::optional<isletme_ayar_sadakat::KuponFormu> form_;
  QString mesaj_;
  QString hata_;
  QWidget *govde_ = nullptr;
};
