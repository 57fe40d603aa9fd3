// The zones panel of one delivery pool of a courier organisation: the pool's
// regions as tabs over the zone editor map, the region actions (edit,
// rename, delete, fix an overlap), drawing a region or taking a district's
// outline, saving it fitted to every neighbouring region, and the delivery
// area (a margin in km around the region or a drawn polygon). Every change
// is written through the pool procedures and followed by a full reload.
//
//   auto *p = new TeslimFirmaHavuzHaritasi(firmaKodu, havuzKodu, kutu);
//
// The panel loads at once and has no timer; another pool is another panel.
//
// The pool zones panel `TeslimFirmaHavuzHaritasi(firma, kurum, ust)`, meant for
// the pool edit dialog's box "Bölgeler ve sınırlar": tabs, actions, drawing and
// saving fitted to every neighbour (`teslim_geometri::digerlerineUydur`), the
// delivery area, district outlines (`IlIlce`, `isletme_ayar_alan::sinirAl`),
// the darkness level in the preference "havuzRenkKoyulugu". Its writing buttons
// do nothing while a write runs; a failed region write keeps the drawing open.
#pragma once
#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "ortak/teslim/havuz_bolge_haritasi.h"
#include "platform/json.h"
#include "veri/ortak_havuz.h"

class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace teslim_bolge_duzeni {

// A region of the pool as read: kept only with 3 corners or more.
struct CizilenBolge {
  QString ad;
  Cokgen cizgi;
  int id = 0;
  QString tur;  // "cizim" or "ilce"
};

// The delivery area being edited.
struct Teslim {
  QString km;  // as typed, commas turned into points
  Cokgen koseler;
  bool otomatik = false;  // follows the km value
  bool degisti = false;
};

// The work on hand: a region drawn or edited ("bolge") or a district being
// chosen ("ilceSec").
struct Calisma {
  QString mod = QStringLiteral("bolge");
  std::optional<int> bolgeId;
  QString ad;
  Cokgen koseler;
  QString tur = QStringLiteral("cizim");
  std::optional<QString> duzenAnahtari;
  QString duzenlenen = QStringLiteral("bolge");  // or "teslim"
  std::optional<Teslim> teslim;
  QString il;
  QString ilce;
  bool sinirAliniyor = false;
};

// Each blank-separated word with a Turkish capital first ("KADIKÖY" gives
// "Kadıköy", "İSTANBUL" "İstanbul").
QString buyukHarfBas(const QString &metin);
// A region number as stored: a number's whole part, a text of digits read;
// 0 otherwise.
int bolgeNo(const Json &deger);
// The province the district choice starts with.
QString ilkIl();

}  // namespace teslim_bolge_duzeni

class TeslimFirmaHavuzHaritasi : public QWidget {
  Q_OBJECT
 public:
  TeslimFirmaHavuzHaritasi(QString firma, QString kurum, QWidget *ust = nullptr);
  ~TeslimFirmaHavuzHaritasi() override;

  // What the panel shows now (tests and the host).
  const std::optional<araci_havuzu::HavuzDurumu> &havuz() const { return havuz_; }
  const QString &kurumKodu() const { return orgKod_; }
  const std::optional<teslim_bolge_duzeni::Calisma> &calisma() const { return calisma_; }
  std::optional<int> seciliId() const { return seciliId_; }
  QString hata() const { return hata_; }
  QString basari() const { return basari_; }
  int koyuluk() const { return koyuluk_; }
  bool ilkYukleme() const { return ilkYukleme_; }
  bool mesgul() const { return mesgul_ > 0; }
  HavuzBolgeHaritasi *harita() const { return harita_; }
  QLineEdit *kmAlani() const { return kmAlani_; }
  QLineEdit *yeniAdAlani() const { return yeniAdAlani_; }
  QLineEdit *adAlani() const { return adAlani_; }

  std::vector<teslim_bolge_duzeni::CizilenBolge> cizilenBolgeler() const;
  std::vector<teslim_bolge_duzeni::BolgeKaydi> otekiHavuzBolgeleri(
      std::optional<int> haric = std::nullopt) const;
  std::optional<teslim_bolge_duzeni::CizilenBolge> aktif() const;
  bool yeniSekme() const;
  std::vector<teslim_bolge_duzeni::Cokgen> komsuCizgileri(std::optional<int> haric) const;
  QStringList cakisanlar() const;
  QString ozet() const;
  teslim_bolge_duzeni::HaritaGirdisi haritaGirdisi();

 Q_SIGNALS:
  // Drawn again (tests wait for it).
  void cizildi();

 private:
  QCoro::Task<> yukle();
  QCoro::Task<QList<araci_havuzu::KurumHavuzu>> havuzlariOku();
  // Clears the messages, awaits the write and on success reloads with the
  // success text; false when the write failed (its text is shown).
  QCoro::Task<bool> yap(QCoro::Task<> is, QString basari);
  QCoro::Task<> bolgeYaz(Json arg, std::optional<int> eskiId);
  QCoro::Task<> bolgeKaydet(teslim_bolge_duzeni::Calisma c);
  QCoro::Task<bool> teslimKaydet(teslim_bolge_duzeni::Calisma c);
  QCoro::Task<> hepsiniKaydet(teslim_bolge_duzeni::Calisma c);
  QCoro::Task<bool> birakilsinMi();
  QCoro::Task<> yenidenAdlandir();
  QCoro::Task<> sil();
  QCoro::Task<> ilceleriOku(QString il);
  QCoro::Task<> illeriOku();
  QCoro::Task<> sinirGetir();
  QCoro::Task<> sekmeyeGec(int id);

  void ciz();
  void cizPlanla();
  void kapat();
  void uydur();
  void ilceSecAc(const QString &ad);
  void teslimTaslagi();
  void teslimDegis(teslim_bolge_duzeni::Cokgen koseler, std::optional<QString> km = std::nullopt,
                   std::optional<bool> otomatik = std::nullopt);
  void kmYazildi(const QString &metin);
  void koyulukSec(int seviye);
  // an edit of the map, the corner controls and the shape switch
  void koselerDegisti(teslim_bolge_duzeni::Cokgen k);

  QWidget *sekmeSatiri(QWidget *ust);
  QWidget *adFormu(QLineEdit *alan, const QString &ipucu, std::function<void()> gonder,
                   std::function<void()> vazgec, const QString &dugme, QWidget *ust);
  QWidget *bolgeEylemleri(QWidget *ust);
  QWidget *cakismaUyarisi(const QStringList &adlar, QWidget *ust);
  QWidget *calismaPaneli(QWidget *ust);
  QWidget *bolgePaneli(QWidget *ust);
  QWidget *teslimPaneli(QWidget *ust);
  QWidget *ilcePaneli(QWidget *ust);
  void koseDugmeleri(class QLayout *satir, const teslim_bolge_duzeni::Cokgen &k,
                     std::function<void(teslim_bolge_duzeni::Cokgen)> eylem, QWidget *ust);
  QWidget *bicimSecici(QWidget *ust);
  // The writing buttons take no action while a write runs.
  std::function<void()> yazan(std::function<void()> f) const;

  QString firma_, kurum_;
  QString orgKod_;
  std::optional<araci_havuzu::HavuzDurumu> havuz_;
  QList<araci_havuzu::KurumHavuzu> havuzlar_;
  std::optional<teslim_bolge_duzeni::Calisma> calisma_;
  std::optional<int> seciliId_;
  QLineEdit *yeniAdAlani_ = nullptr;
  bool yeniFormAcik_ = false;
  QLineEdit *adAlani_ = nullptr;
  bool adFormAcik_ = false;
  QLineEdit *kmAlani_ = nullptr;
  int koyuluk_ = 1;
  bool haritaGizli_ = false;
  std::optional<QStringList> iller_;
  QStringList ilceler_;
  QString basari_, hata_;
  bool ilkYukleme_ = true;
  int mesgul_ = 0;
  bool planli_ = false;

  QVBoxLayout *govde_ = nullptr;
  QWidget *ust_ = nullptr;
  QWidget *alt_ = nullptr;
  HavuzBolgeHaritasi *harita_ = nullptr;
};
