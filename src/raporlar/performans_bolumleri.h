// The report sections of the performance page. Each reads by itself when it
// is made, draws again from its own state, applies an answer only while it
// still exists, and hides itself while it has nothing to show.
//
// The sections (`performans_bolumleri.h`) each read by themselves when made,
// apply an answer only while they exist and hide themselves while they have
// nothing to show. Overlapping reads (best sellers, the attendance report, the
// shop card) carry a request counter. The per-item kitchen and the vehicle
// sections are one `_DonemliListe` each (a period list read by its procedure, a
// failure an empty list); every paged table takes its pager and rows from
// `performans_ogeleri::sayfala`. Cards laid out by width use
// `performans::SutunluIzgara` (placed anew only when the column count changes).
// The page's column is kept at the top by its place in the row (`Qt::AlignTop`
// on the item), never by an alignment of its own layout: an aligned layout gets
// the height of its size hint, which falls short of what the wrapped texts need
// at a narrower width, so the cards' last rows (and the kitchen chart) stood
// outside their cards.
//
// The kitchen's hourly chart `MutfakSaatGrafigi` is painted (fixed 192 px box,
// bars out of 140 px, red part with rounded top corners over the green part, a
// tooltip per column); colours come from `tema::renk`. The rules without a
// screen (cell texts, orders, ranges, the staff score, the chart's columns, the
// shop facts sent) are `performans_hesap` and are tested as tables.
//
// The attendance report's "Bu hafta" ends on the day of the click, as the other
// range pills do: ending it on the day fixed when the section was made would
// drop the last day past midnight and, on a Monday, send a start after its end.
//
// `ortak/yz/isletme_yz_ortak::asistanSorusu` is the question handed to the
// assistant; "YZ'ye sor" and "Hepsini yapay zekâya yorumlat" set it and switch
// the panel to `Sayfa::asistan`.
#pragma once
#include <QCoro/QCoroTask>
#include <QDate>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QMap>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QVBoxLayout>
#include <QWidget>
#include <functional>
#include <optional>

#include "ortak/ekip/ekip_ortak.h"
#include "ortak/ogeler/rol.h"
#include "platform/json.h"
#include "raporlar/performans_hesap.h"
#include "raporlar/raporlar_arka.h"
#include "tema/tema.h"
#include "zemvar/paketler.h"

class OkumaDurumu;
class QPushButton;
namespace bilesenler {
struct Yazim;
}

namespace performans {

// A section's read of which only the newest counts: `no` is its number, the
// section's `sayac_` the newest one's. The answer comes back only while the
// section lives and the read is still the newest; the newest read's failure
// becomes the section's `hata_` and the section is drawn again. The section
// befriends SonOkuma. Make the call's task a local first and move it in.
struct SonOkuma {
  template <typename Bolum, typename T>
  static QCoro::Task<std::optional<T>> yap(QPointer<Bolum> ben, QCoro::Task<T> is, quint64 no);
};

// Parameters, not captures: they live in the coroutine's frame.
template <typename Bolum, typename T>
QCoro::Task<std::optional<T>> SonOkuma::yap(QPointer<Bolum> ben, QCoro::Task<T> is, quint64 no) {
  std::optional<T> c;
  QString m;
  try {
    c = co_await std::move(is);
  } catch (...) {
    // Shown below, once the read proves to be the newest.
    m = paketler::hataMetni(std::current_exception());
  }
  if (!ben || no != ben->sayac_) co_return std::nullopt;
  if (!c) {
    ben->hata_ = m;
    ben->ciz();
  }
  co_return c;
}

// The read state of a section drawn again whole, in place of its rows:
// "Yükleniyor…" until the first answer, or that read's failure `hata` with
// "Yeniden dene" calling `yeniden`. Margin-less, object name "yukleniyor".
OkumaDurumu *okumaDurumu(const QString &hata, std::function<void()> yeniden, QWidget *ust);

// The period pills 7, 30 and 90 days; a tap reports its value, also when it
// is already chosen.
QWidget *_gunSecici(int gun, std::function<void(int)> secildi, QWidget *ust = nullptr);

// Children laid out in as many equal columns as the width gives, `aralik`
// apart both ways; placed anew only when the column count changes.
class SutunluIzgara : public QWidget {
  Q_OBJECT
 public:
  SutunluIzgara(std::function<int(int)> sutunSayisi, int aralik, QWidget *ust = nullptr);
  void ekle(QWidget *cocuk);
  int sutun() const { return sutun_; }

 protected:
  void resizeEvent(QResizeEvent *olay) override;

 private:
  void yerlestir(int sutun);
  std::function<int(int)> sutunSayisi_;
  QGridLayout *izgara_;
  QList<QWidget *> cocuklar_;
  int sutun_ = 0;
};

// A section: a column drawn again by ciz(); hidden while it draws nothing.
class PerformansBolumu : public QWidget {
  Q_OBJECT
 public:
  explicit PerformansBolumu(QString kod, QWidget *ust = nullptr);
  const QString &kod() const { return kod_; }

 protected:
  // Takes the old content away.
  void temizle();
  QVBoxLayout *duzen_;
  QString kod_;
};

}  // namespace performans

namespace performans_ek {

// One row of flexible cells, each taking its share of the width.
QWidget *_satir(const QList<QPair<QWidget *, int>> &hucreler, QWidget *ust = nullptr);
// A fully rounded small bold badge in a badge role ("hataHap", "uyariSeridi").
QLabel *_rozet(const QString &metin, ogeler::Rol rol, QWidget *ust = nullptr);

}  // namespace performans_ek

// The best sellers of a period, with the change against the period before.
class CokSatanlar : public performans::PerformansBolumu {
  Q_OBJECT
 public:
  CokSatanlar(QString kod, bool butunSubeler, QWidget *ust = nullptr);
  // What the user chooses.
  void donemSec(int gun);
  void subeSec(bool butun);
  void kategoriSec(const QString &kategori);
  int subeSayisi() const { return subeSayisi_; }

 private:
  friend struct performans::SonOkuma;
  QCoro::Task<> _oku();
  QCoro::Task<> subeleriOku();
  QCoro::Task<> merkeziOku();
  void ciz();
  QWidget *urunSatiri(const raporlar_arka::CokSatanUrun &u, int sira, double enCok, QWidget *ust);
  bool butunBayragi_;
  int gun_ = 30;
  bool _butun;
  QString kategori_;
  std::optional<Json> sonuc_;
  QString hata_;
  int subeSayisi_ = 1;
  quint64 sayac_ = 0;
};

class _KuryeYorumlari : public performans::PerformansBolumu {
  Q_OBJECT
 public:
  explicit _KuryeYorumlari(QString kod, QWidget *ust = nullptr);

 private:
  friend struct bilesenler::Yazim;
  QCoro::Task<> oku();
  void ciz();
  std::optional<Json> ozet_;
  QString hata_;
};

class _GrupPerformansi : public performans::PerformansBolumu {
  Q_OBJECT
 public:
  explicit _GrupPerformansi(QString kod, QWidget *ust = nullptr);

 private:
  QCoro::Task<> oku();
  void ciz();
  std::optional<Json> cevap_;
};

class _YogunSaatler : public performans::PerformansBolumu {
  Q_OBJECT
 public:
  _YogunSaatler(QString kod, bool kuryeOzellikleri, QWidget *ust = nullptr);

 private:
  QCoro::Task<> adlariOku();
  QCoro::Task<> yukuOku();
  void ciz();
  bool kurye_;
  std::optional<Json> yuk_;
  ekip_ortak::BolumAdlari adlar_;
};

// The kitchen's hourly chart: a column per hour, painted.
class MutfakSaatGrafigi : public QWidget {
  Q_OBJECT
 public:
  explicit MutfakSaatGrafigi(const Json &saatler, QWidget *ust = nullptr);
  const QList<performans::SaatSutunu> &sutunlar() const;
  // The column under x, -1 outside.
  int sutunAt(int x) const;
  // Where column i stands and where its bar begins (its bottom).
  QRect sutunAlani(int i) const;
  static constexpr int yukseklik = 192;
  static constexpr int altBosluk = 20;
  QSize sizeHint() const override { return QSize(240, yukseklik); }
  QSize minimumSizeHint() const override { return QSize(120, yukseklik); }

 protected:
  void paintEvent(QPaintEvent *olay) override;
  bool event(QEvent *olay) override;

 private:
  QList<performans::SaatSutunu> sutunlar_;
};

class _MutfakPerformansi : public performans::PerformansBolumu {
  Q_OBJECT
 public:
  explicit _MutfakPerformansi(QString kod, QWidget *ust = nullptr);
  void donemSec(int gun);

 private:
  QCoro::Task<> _oku();
  void ciz();
  int gun_ = 30;
  std::optional<Json> cevap_;
};

// A section of one list over a chosen period (7, 30 or 90 days): the
// procedure `yordam` is asked with the business and the days; a failure
// counts as an empty list, and the section then goes away. The made class
// draws it and calls oku() once made.
class _DonemliListe : public performans::PerformansBolumu {
  Q_OBJECT
 public:
  void donemSec(int gun);

 protected:
  // The section's read of a period: the business code and the days.
  using Okuma = QCoro::Task<Json> (*)(QString kod, int gun);
  _DonemliListe(QString kod, Okuma okuma, QWidget *ust);
  void oku();
  virtual void ciz() = 0;
  int gun_ = 30;
  std::optional<QList<Json>> liste_;

 private:
  QCoro::Task<> _oku();
  Okuma okuma_;
};

class _UrunMutfakPerformansi : public _DonemliListe {
  Q_OBJECT
 public:
  explicit _UrunMutfakPerformansi(QString kod, QWidget *ust = nullptr);

 private:
  void ciz() override;
};

class _AracPerformansi : public _DonemliListe {
  Q_OBJECT
 public:
  explicit _AracPerformansi(QString kod, QWidget *ust = nullptr);

 private:
  void ciz() override;
};

class _DigerCalisanlar : public performans::PerformansBolumu {
  Q_OBJECT
 public:
  _DigerCalisanlar(QString kod, std::function<void()> calisanlaraGit, QWidget *ust = nullptr);

 private:
  QCoro::Task<> adlariOku();
  QCoro::Task<> _oku();
  void ciz();
  std::function<void()> calisanlaraGit_;
  std::optional<QList<Json>> satirlar_;
  // Both sections' reads failed (before any rows): the section says so.
  QString hata_;
  ekip_ortak::BolumAdlari adlar_;
};

class PerformansTavsiyeleri : public performans::PerformansBolumu {
  Q_OBJECT
 public:
  explicit PerformansTavsiyeleri(QString kod, QWidget *ust = nullptr);
  // Hands a question to the assistant and opens its page.
  static void _asistan(const QString &soru);

 private:
  friend struct bilesenler::Yazim;
  QCoro::Task<> oku();
  void ciz();
  QWidget *kiyas(const raporlar_arka::Kiyas &k, QWidget *ust);
  std::optional<raporlar_arka::TavsiyeRaporu> rapor_;
  QString hata_;
  bool kiyasAcik_ = false;
};

class DevamRaporu : public performans::PerformansBolumu {
  Q_OBJECT
 public:
  explicit DevamRaporu(QString kod, QWidget *ust = nullptr);
  const QString &bas() const { return bas_; }
  const QString &bit() const { return bit_; }
  // The range choices of the pills and the pickers.
  void _gunSec(int geri, int gun = 1);
  void _haftaBasi();
  void _tarihSec(bool baslangic, const QString &gun);

 private:
  friend struct performans::SonOkuma;
  void _aralik(QString bas, QString bit);
  QCoro::Task<> _oku();
  void ciz();
  QWidget *kisiTablosu(QWidget *ust);
  QWidget *siparisTablosu(QWidget *ust);
  QString bugun_;
  QString dun_;
  QString bas_;
  QString bit_;
  std::optional<raporlar_arka::DevamRaporuKaydi> rapor_;
  QString durum_;
  QString tur_;
  QString hata_;
  int kisiSayfa_ = 0;
  int siparisSayfa_ = 0;
  quint64 sayac_ = 0;
};

class DukkanKarti : public performans::PerformansBolumu {
  Q_OBJECT
 public:
  explicit DukkanKarti(QString kod, QWidget *ust = nullptr);
  ~DukkanKarti() override;
  void _ayDegis(int adim);
  void _duzenle();
  void _formuKapat();
  // The typed text of a form field (tests type through it).
  QLineEdit *alan(const QString &anahtar) const {
    return kontroller_ ? kontroller_->value(anahtar) : nullptr;
  }
  QString _ayMetni() const;
  QCoro::Task<> _kaydet();

 private:
  friend struct performans::SonOkuma;
  friend struct bilesenler::Yazim;
  QCoro::Task<> _oku();
  void ciz();
  QWidget *_formKutusu(QWidget *ust);
  QWidget *_alan(const QString &etiket, const QString &anahtar, QWidget *ust, const QString &ipucu = {},
                 bool sayi = true);
  QWidget *_kutu(const QString &baslik, const QString &deger, QWidget *ust, const QString &alt = {},
                 std::optional<ogeler::Rol> renk = std::nullopt);
  QDate ay_;
  std::optional<raporlar_arka::DukkanKartiKaydi> kart_;
  QString hata_;
  quint64 sayac_ = 0;
  std::optional<QMap<QString, QLineEdit *>> kontroller_;
  QString mulkiyet_ = QStringLiteral("kira");
  QString acilis_;
};
