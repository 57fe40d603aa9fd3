// The rotating-shift editor of the couriers' planner: the business's two or
// three shift definitions, the start week, every courier's first shift (or
// none) and the hours a courier works instead of a definition's; "Kaydet"
// writes the definitions and every changed rotation. The rules are
// ekip_vardiya's; this is the panel, its state and the order of its writes.
#pragma once
#include <QColor>
#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "mesai_plani/ekip_vardiya.h"
#include "mesai_plani/mesai_plani_arka.h"

class QBoxLayout;
namespace bilesenler {
class Arkada;
}  // namespace bilesenler
class QVBoxLayout;

// A courier of the editor: the planner's people in the planner's order.
struct VardiyaKisisi {
  QString adSoyad;
  QString tel;  // the courier key
  bool yan = false;
  bool operator==(const VardiyaKisisi &) const = default;
};

class DonusumluVardiya : public QWidget {
  Q_OBJECT
 public:
  // `donusumler`: the stored rotations, kept current by the planner's
  // listening; `yayinli`: each courier's published week.
  DonusumluVardiya(QString kod, QList<VardiyaKisisi> kisiler, ekip_vardiya::Donusumler donusumler,
                   QHash<QString, HaftaDeseni> yayinli, std::function<void()> kapat, QWidget *ust = nullptr);
  // The planner's values again at its redraw.
  void girdiAyarla(QList<VardiyaKisisi> kisiler, ekip_vardiya::Donusumler donusumler,
                   QHash<QString, HaftaDeseni> yayinli);

  // ---- what the controls do (tests press the same paths) ----
  QCoro::Task<> _kaydet();
  QCoro::Task<> _kurumlariOku();
  void _baslangicSec(const QString &pazartesi);
  void _ilkSec(const QString &tel, int ilk);
  void _saatlerineGoreAta();
  void _esitBolDugmesi();
  void _vardiyaEkle();
  void _kaldir(int r);
  void _adVer(int i, const QString &ad);
  // Alan: "pencereBas", "pencereBit", "bas", "bit".
  void _saatVer(int i, const QString &alan, const QString &saat);
  void _gunVer(int i, const QString &gun, bool acik);
  void _saatleriAcKapa(const QString &tel);
  void _farkVer(const QString &tel, int d, std::optional<QString> bas, std::optional<QString> bit);
  void _varsayilan(const QString &tel, int d);

  // ---- what the panel holds ----
  QList<VardiyaKisisi> _liste() const;
  bool yukleniyor() const { return !tanimlar_; }
  const QList<VardiyaTanimi> &tanimlar() const { return *tanimlar_; }
  const ekip_vardiya::Atamalar &atamalar() const { return a_; }
  QString baslangic() const { return baslangic_; }
  QString mesaj() const { return mesaj_; }
  bool kaydediliyor() const { return kaydediliyor_; }
  QString sonKayit() const { return sonKayit_; }
  // The rotation line under a person's row ("" with no first shift).
  QString donusumSatiri(const QString &tel) const;
  // The status badge of an agency courier: text, background, text colour.
  struct Rozet {
    QString metin;
    QColor zemin;
    QColor yazi;
  };
  Rozet rozet(const QString &tel) const;
  // The equal-split button's label.
  QString esitBolEtiketi() const;

 protected:
  void resizeEvent(QResizeEvent *e) override;

 private:
  QCoro::Task<> tanimlariOku();
  void ciz();
  QWidget *kartCiz(int i, QWidget *ust);
  QWidget *kisiSatiri(const VardiyaKisisi &k, QWidget *ust);
  std::optional<Donusum> kayitli(const QString &tel) const;
  QStringList listeAnahtarlari() const;
  void kartYonu();

  QString kod_;
  QList<VardiyaKisisi> kisiler_;
  ekip_vardiya::Donusumler donusumler_;
  QHash<QString, HaftaDeseni> yayinli_;
  std::function<void()> kapat_;
  QString baslangic_;
  std::optional<QList<VardiyaTanimi>> tanimlar_;
  QString sonKayit_;
  ekip_vardiya::Atamalar a_;
  QString acikSaatler_;
  bool kaydediliyor_ = false;
  QString mesaj_;
  QHash<QString, mesai_plani_arka::KurumOnayi> kurumlar_;
  bilesenler::Arkada *kurumOkuma_ = nullptr;
  bilesenler::Arkada *tanimOkuma_ = nullptr;
  QVBoxLayout *govde_ = nullptr;
  QBoxLayout *kartlar_ = nullptr;
};
