/*
 * Builds the package settings of one firm as two independent sections, one above the other. The
 * first reads its values together and keeps edits in memory: the distribution choice is written at
 * once, the rest with the save button. The second writes each change at once and shows the
 * settings as the backend returned them. Both draw nothing to edit while ayarlar_ is empty, and
 * both redraw by replacing their content widget, so pointers into the content hold only until the
 * next ciz.
 */
#include "kuryeler/teslim_kurye_ayarlari.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "kuryeler/kuryeler_arka.h"
#include "ortak/ogeler/alan_denetimi.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/duz_yazi.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "ortak/ogeler/rol.h"
#include "tema/tema.h"
#include "zemvar/paketler.h"

using ogeler::Rol;

namespace teslim_kurye {

// Turns typed text into a limit from 1 to 20: " 7 " gives 7, "0" gives 1 and "35" gives 20. Text
// that is no number, also the empty field while typing, gives 1. Parsing in 64 bits lets
// 3000000000 still end at 20 instead of failing as an int.
int enFazlaPaket(const QString &yazilan) {
  bool tamam = false;
  const qlonglong n = yazilan.trimmed().toLongLong(&tamam);
  if (!tamam) return 1;
  return int(std::clamp<qlonglong>(n, 1, 20));
}

// Reads the limit as stored; a missing value, a non-number, zero, a negative number or one above
// 1000000 gives 3. It does not apply the field's limit of 20, so a stored 50 comes back as 50.
int kayitliEnFazla(const Json &deger) {
  const std::optional<double> d = json::gercekMi(deger);
  if (!d || *d <= 0) return 3;
  const std::optional<qint64> t = json::tamKisim(*d);
  // The whole part is tested again after the conversion, and its upper bound ensures that the cast
  // to int loses nothing.
  if (!t || *t <= 0 || *t > 1000000) return 3;
  return int(*t);
}

}  // namespace teslim_kurye

namespace {

// The two keys must stay the same as those that yukle reads one by one, or a saved value would not
// be found at the next read.
Json kurallarDugumu(int enFazla, bool gizle) {
  Json a = Json::object();
  a["maxPaketSayisi"] = enFazla;
  a["bekleyenPaketGizle"] = gizle;
  return a;
}

QLabel *ayarEtiketi(const QString &metin, Rol r, QWidget *ust, const QString &olcu = {}) {
  return ogeler::duzYazi(metin, ust, r, olcu);
}

// A check row: the box, a title and a grey description; a tap anywhere on
// the row toggles it.
class KutucukSatiri : public QFrame {
 public:
  KutucukSatiri(bool deger, const QString &baslik, const QString &aciklama, std::function<void(bool)> degisti,
                QWidget *ust)
      : QFrame(ust), degisti_(std::move(degisti)) {
    setObjectName(QStringLiteral("kutucukSatiri"));
    setProperty("baslik", baslik);
    setCursor(Qt::PointingHandCursor);
    auto *dz = new QHBoxLayout(this);
    dz->setContentsMargins(0, 4, 0, 4);
    kutu_ = new QCheckBox(this);
    // The value is set before the signal is connected, so building a row does not report a change,
    // which in the tracking section would cause a write.
    kutu_->setChecked(deger);
    kutu_->setStyleSheet(QStringLiteral("QCheckBox::indicator{width:24px;height:24px;}"));
    // Listens to toggled, not clicked, because a tap on the row changes the box from code, and
    // that emits no clicked signal.
    connect(kutu_, &QCheckBox::toggled, this, [this](bool b) {
      if (degisti_) degisti_(b);
    });
    dz->addWidget(kutu_, 0, Qt::AlignTop);
    auto *m = new QVBoxLayout;
    m->addWidget(ayarEtiketi(baslik, Rol::metin, this, QStringLiteral("font-weight:600;")));
    m->addWidget(ayarEtiketi(aciklama, Rol::ikincil, this, QStringLiteral("font-size:12px;")));
    dz->addLayout(m, 1);
  }
  QCheckBox *kutu() const { return kutu_; }

 protected:
  // Receives the clicks beside the box. A click on the box is handled by the box itself and does
  // not come here, so it does not toggle twice.
  void mouseReleaseEvent(QMouseEvent *e) override {
    if (e->button() == Qt::LeftButton) kutu_->toggle();
  }

 private:
  QCheckBox *kutu_ = nullptr;
  std::function<void(bool)> degisti_;
};

// The texts are UTF-8 literals and must go through fromUtf8, or the Turkish letters would be lost.
struct DuzenSecenegi {
  const char *deger;
  const char *baslik;
  const char *aciklama;
};
// The first entry of each is the stored value; it is also compared with the settings and forms the
// button's object name. yukle falls back to "yonetici", so that value must stay in the list.
const DuzenSecenegi duzenler[] = {
    {"yonetici", "Paketi yönetici seçsin",
     "Paketler havuzda bekler, hangi kuryeye gideceğine siz karar verirsiniz."},
    {"otomatik", "Otomatik paket",
     "Havuza gelen paketler sıradaki kuryelere sunucu tarafından otomatik dağıtılır; web ya da telefon "
     "kapalı olsa da "
     "çalışır."},
};

}  // namespace

// ---- PaketDuzeniAyari ----

PaketDuzeniAyari::PaketDuzeniAyari(QString kod, QWidget *ust) : QFrame(ust), kod_(std::move(kod)) {
  setObjectName(QStringLiteral("PaketDuzeniAyari"));
  ogeler::rol(this, ogeler::Rol::seciliKalem, QStringLiteral("#PaketDuzeniAyari{border-radius:12px;}"));
  auto *dz = new QVBoxLayout(this);
  dz->setContentsMargins(0, 0, 0, 12);
  auto *bant = new QWidget(this);
  bant->setObjectName(QStringLiteral("ayarBandi"));
  bant->setAttribute(Qt::WA_StyledBackground);
  ogeler::rol(bant, ogeler::Rol::markaDolgusu,
              QStringLiteral("#ayarBandi{border-top-left-radius:10px;border-top-right-radius:10px;}"));
  auto *bd = new QHBoxLayout(bant);
  bd->setContentsMargins(12, 8, 12, 8);
  bd->addWidget(ayarEtiketi(QStringLiteral("Paket düzeni ve kurye izinleri"), Rol::markaUstu, bant,
                            QStringLiteral("font-weight:600;")));
  dz->addWidget(bant);
  govde_ = new QVBoxLayout;
  govde_->setContentsMargins(12, 4, 12, 0);
  dz->addLayout(govde_);
  // The number field is made once and moves from one content widget to the next, so it keeps its
  // text and its rule through each redraw. It stays hidden until there are settings to show.
  alan_ = new QLineEdit(this);
  alan_->setObjectName(QStringLiteral("enFazlaAlani"));
  alan_->setFixedWidth(80);
  alan_->hide();
  // textEdited reports only what the user types. The setText calls in yukle and kaydet do not come
  // through here, so they set enFazla_ themselves.
  connect(alan_, &QLineEdit::textEdited, this, [this](const QString &t) {
    enFazla_ = teslim_kurye::enFazlaPaket(t);
    if (ipucuEtiketi_) ipucuEtiketi_->setText(ipucu());
  });
  // The limit is said as it is typed; a save waits for a value within it.
  denetim_ = new AlanDenetimi(this);
  denetim_->ekle(alan_, alan_denetimi::adetKurali(true, 20, 1));
  // Drawn once before the read, with ayarlar_ still empty, so the section shows its reading state
  // from the start.
  ciz();
  bilesenler::arkada(yukle(), this);
}

// Spells out the limit with its number: 3 says that a courier on the way with 3 packages can be
// given 3 more, "(3+3)".
QString PaketDuzeniAyari::ipucu() const {
  const QString n = QString::number(enFazla_);
  return QStringLiteral("Yoldaki paketler sayılmaz: ") + n +
         QStringLiteral(" paketle yola çıkan kuryenin arkasına ") + n +
         QStringLiteral(" paket daha eklenebilir (") + n + QLatin1Char('+') + n + QStringLiteral(").");
}

QCoro::Task<> PaketDuzeniAyari::yukle() {
  QPointer<PaketDuzeniAyari> ben(this);
  const QString kod = kod_;
  // All three reads are started before the first is awaited, so they run side by side and the wait
  // is about that of the slowest.
  auto a = Firma::ayarlar(kod);
  auto m = Firma::_oku(kod, QStringLiteral("maxPaketSayisi"));
  auto g = Firma::_oku(kod, QStringLiteral("bekleyenPaketGizle"));
  FirmaAyarlari ayar;
  // The answers are gathered in locals and reach the members only when all three have arrived, so
  // a failure in one leaves no half-filled settings.
  Json max, gizle;
  try {
    ayar = co_await std::move(a);
    max = co_await std::move(m);
    gizle = co_await std::move(g);
  } catch (...) {
    // The settings stay absent; the section says why and can read again.
    const QString m = paketler::hataMetni(std::current_exception());
    if (!ben) co_return;
    // ciz tells waiting from failed by this text alone, so an empty message needs a substitute;
    // otherwise the section would seem to go on reading.
    okumaHatasi_ = m.isEmpty() ? QStringLiteral("İşlem yapılamadı.") : m;
    ciz();
    co_return;
  }
  if (!ben) co_return;
  okumaHatasi_.clear();
  // Each value other than "otomatik", also an empty one, counts as "yonetici", so one of the two
  // buttons is always checked.
  if (ayar.paketDuzeni != u"otomatik") ayar.paketDuzeni = QStringLiteral("yonetici");
  ayarlar_ = ayar;
  enFazla_ = teslim_kurye::kayitliEnFazla(max);
  gizle_ = json::dogruMu(gizle);
  alan_->setText(QString::number(enFazla_));
  ciz();
}

void PaketDuzeniAyari::ciz() {
  if (icerik_) {
    // The field is a child of the old content and would be deleted with it, leaving alan_
    // dangling; it has to move back to the section first.
    govde_->removeWidget(alan_);
    alan_->setParent(this);
    alan_->hide();
    bilesenler::cikarSonraSil(icerik_);
  }
  // These widgets go with the old content. The saves that finish later test the pointers for null,
  // so they must be cleared also when the draw ends early without settings.
  ipucuEtiketi_ = nullptr;
  mesajEtiketi_ = nullptr;
  kaydet_ = nullptr;
  icerik_ = new QWidget(this);
  auto *dz = new QVBoxLayout(icerik_);
  dz->setContentsMargins(0, 0, 0, 0);
  dz->setSpacing(8);
  govde_->addWidget(icerik_);
  if (!ayarlar_) {
    auto *d = new OkumaDurumu(nullptr, icerik_);
    d->kenarlariAyarla(0, 0, 0, 0);
    if (!okumaHatasi_.isEmpty()) {
      // A new try clears the error and starts the read; the section is drawn again when that read
      // ends.
      d->yenidenDenemeAyarla([this] {
        okumaHatasi_.clear();
        bilesenler::arkada(yukle(), this);
      });
      d->hata(okumaHatasi_);
    }
    dz->addWidget(d);
    Q_EMIT cizildi();
    return;
  }
  dz->addWidget(ayarEtiketi(QStringLiteral("Paketler nasıl dağıtılsın?"), Rol::metin, icerik_,
                            QStringLiteral("font-weight:600;")));
  for (const DuzenSecenegi &s : duzenler) {
    const QString deger = QString::fromUtf8(s.deger);
    auto *r = new QRadioButton(QString::fromUtf8(s.baslik), icerik_);
    r->setObjectName(QStringLiteral("duzen_") + deger);
    r->setChecked(ayarlar_->paketDuzeni == deger);
    // With clicked only the user's choice saves. With toggled the button that loses the choice
    // would also call duzenSec, with its own value.
    connect(r, &QRadioButton::clicked, this, [this, deger] { duzenSec(deger); });
    dz->addWidget(r);
    dz->addWidget(ayarEtiketi(QString::fromUtf8(s.aciklama), Rol::ikincil, icerik_,
                              QStringLiteral("font-size:12px;margin-left:24px;")));
  }
  auto *satir = new QHBoxLayout;
  satir->addWidget(ayarEtiketi(QStringLiteral("Kurye başına en fazla paket"), Rol::metin, icerik_));
  // Changing the parent hides a widget, so the field must be shown again afterwards.
  alan_->setParent(icerik_);
  alan_->show();
  satir->addWidget(alan_);
  satir->addStretch(1);
  dz->addLayout(satir);
  dz->addWidget(denetim_->etiket(alan_, icerik_));
  ipucuEtiketi_ = ayarEtiketi(ipucu(), Rol::ikincil, icerik_, QStringLiteral("font-size:12px;"));
  ipucuEtiketi_->setObjectName(QStringLiteral("enFazlaIpucu"));
  dz->addWidget(ipucuEtiketi_);
  dz->addWidget(new KutucukSatiri(
      gizle_,
      QStringLiteral(
          "Yoldaki kuryeye sonradan atanan paketler, kurye merkeze gelene kadar kuryede görünmesin"),
      QStringLiteral(
          "Kapalıyken bu paketler kuryenin listesinde diğer paketlerin altında gri görünür, yoldaki paketler "
          "bitince aktif olur."),
      [this](bool b) { kutucuk(1, b); }, icerik_));
  dz->addWidget(new KutucukSatiri(
      ayarlar_->yolUstuPaketAlma, QStringLiteral("Yol üstü paket alma"),
      QStringLiteral("Öneri ve otomatik atamada, yeni paket yoldaki bir kuryenin rotasına az ek süreyle "
                     "girebiliyorsa (ek "
                     "süre en fazla 1 km = 1 dk, tavan 5 dk) sıradaki kuryeden önce ona verilir."),
      [this](bool b) { kutucuk(2, b); }, icerik_));
  dz->addWidget(new KutucukSatiri(
      ayarlar_->serbestMesaiAcabilir, QStringLiteral("Kurye serbest mesai açabilsin"),
      QStringLiteral(
          "Kapalıyken kurye yalnızca kendisine atanan mesai saatlerinde ve merkezdeyken mesai başlatabilir."),
      [this](bool b) { kutucuk(3, b); }, icerik_));
  auto *alt = new QHBoxLayout;
  kaydet_ = new QPushButton(QStringLiteral("Kaydet"), icerik_);
  kaydet_->setObjectName(QStringLiteral("paketDuzeniKaydet"));
  ogeler::rol(kaydet_, Rol::birincil);
  // A redraw during a running save makes a new button; taking its state from mesgul_ keeps it off
  // until the save has ended.
  kaydet_->setEnabled(!mesgul_);
  connect(kaydet_, &QPushButton::clicked, this, [this] { bilesenler::arkada(kaydet(), this); });
  alt->addWidget(kaydet_);
  mesajEtiketi_ = ayarEtiketi(mesaj_, Rol::ikincil, icerik_);
  mesajEtiketi_->setObjectName(QStringLiteral("paketDuzeniMesaji"));
  alt->addWidget(mesajEtiketi_, 1);
  dz->addLayout(alt);
  Q_EMIT cizildi();
}

// Changes only the values in memory. Row 1 has its own member because it is stored by
// kurallarDugumu, while rows 2 and 3 are part of the firm settings; those two therefore also go
// along when duzenSec saves.
void PaketDuzeniAyari::kutucuk(int satir, bool deger) {
  if (!ayarlar_) return;
  if (satir == 1) gizle_ = deger;
  if (satir == 2) ayarlar_->yolUstuPaketAlma = deger;
  if (satir == 3) ayarlar_->serbestMesaiAcabilir = deger;
}

void PaketDuzeniAyari::duzenSec(const QString &deger) {
  if (!ayarlar_) return;
  ayarlar_->paketDuzeni = deger;
  mesaj_.clear();
  if (mesajEtiketi_) mesajEtiketi_->clear();
  QString baslik;
  // Looks up the title of the chosen value for the success message.
  for (const DuzenSecenegi &s : duzenler)
    if (deger == QString::fromUtf8(s.deger)) baslik = QString::fromUtf8(s.baslik);
  bilesenler::arkada(duzenKaydet(*ayarlar_, baslik), this);
}

// Takes the settings by value, so what the user changes during the write does not alter what is
// being written.
QCoro::Task<> PaketDuzeniAyari::duzenKaydet(FirmaAyarlari a, QString baslik) {
  QPointer<PaketDuzeniAyari> ben(this);
  QString m;
  try {
    co_await Firma::ayarlariKaydet(kod_, a);
    m = QStringLiteral("Paket düzeni kaydedildi: ") + baslik + QLatin1Char('.');
  } catch (...) {  // said on the message line
    m = QStringLiteral("Paket düzeni kaydedilemedi. Yetkinizi ve bağlantınızı kontrol edin.");
  }
  if (!ben) co_return;
  // The message is kept in the member as well as on the label, so that a later redraw still shows
  // it. Only the label changes here, and a number being typed is left undisturbed.
  mesaj_ = m;
  if (mesajEtiketi_) mesajEtiketi_->setText(m);
  Q_EMIT cizildi();
}

QCoro::Task<> PaketDuzeniAyari::kaydet() {
  // Without settings, or while the field breaks its rule, nothing is sent and the earlier message
  // stays.
  if (!ayarlar_ || !denetim_->denetle()) co_return;
  QPointer<PaketDuzeniAyari> ben(this);
  mesgul_ = true;
  mesaj_.clear();
  if (kaydet_) kaydet_->setEnabled(false);
  if (mesajEtiketi_) mesajEtiketi_->clear();
  const QString kod = kod_;
  // The limit is held as it was at the press of the button, because typing goes on changing
  // enFazla_ during the writes.
  const int enFazla = enFazla_;
  // Both writes start before either is awaited. Each has its own try block, so a failure of the
  // first does not skip the outcome of the second, and success is reported only when both went
  // through.
  auto bir = Firma::ayarlariKaydet(kod, *ayarlar_);
  auto iki = Firma::yaz(kod, kurallarDugumu(enFazla, gizle_));
  bool tamam = true;
  try {
    co_await std::move(bir);
  } catch (...) {  // said on the message line
    tamam = false;
  }
  try {
    co_await std::move(iki);
  } catch (...) {  // said on the message line
    tamam = false;
  }
  if (!ben) co_return;
  mesaj_ = tamam ? QStringLiteral("Kaydedildi.")
                 : QStringLiteral("Kaydedilemedi. Yetkinizi ve bağlantınızı kontrol edin.");
  // The field shows the value that was stored, not what is typed beside it.
  if (tamam) {
    alan_->setText(QString::number(enFazla));
    enFazla_ = enFazla;
    if (ipucuEtiketi_) ipucuEtiketi_->setText(ipucu());
  }
  // Also cleared after a failed save, so that the user can try again.
  mesgul_ = false;
  if (kaydet_) kaydet_->setEnabled(true);
  if (mesajEtiketi_) mesajEtiketi_->setText(mesaj_);
  Q_EMIT cizildi();
}

// ---- TakipVeKanitAyari ----

TakipVeKanitAyari::TakipVeKanitAyari(QString kod, QWidget *ust) : QWidget(ust), kod_(std::move(kod)) {
  setObjectName(QStringLiteral("TakipVeKanitAyari"));
  govde_ = new QVBoxLayout(this);
  govde_->setContentsMargins(0, 0, 0, 0);
  ciz();
  bilesenler::arkada(yukle(), this);
}

// The text serves two places: ciz shows it as the error of the section while there are no
// settings, and as a line at the foot of the card once there are some.
void TakipVeKanitAyari::hataGoster(std::exception_ptr hata) {
  mesaj_ = paketler::hataMetni(hata);
  ciz();
}

QCoro::Task<> TakipVeKanitAyari::yukle() {
  QPointer<TakipVeKanitAyari> ben(this);
  try {
    kuryeler_arka::takip_ve_kanit::Ayarlar a = co_await kuryeler_arka::takip_ve_kanit::oku(kod_);
    // The answer waits in a local until it is known that the section still exists.
    if (!ben) co_return;
    ayarlar_ = std::move(a);
  } catch (...) {
    if (ben) hataGoster(std::current_exception());
    co_return;
  }
  ciz();
}

// Before the settings are read the answer is the default of the Ayarlar type, so that default is
// not written down a second time here.
QString TakipVeKanitAyari::kanitTuru() const {
  return ayarlar_ ? ayarlar_->kanitTuru : kuryeler_arka::takip_ve_kanit::Ayarlar().kanitTuru;
}
// Settings that are not read yet count as off, here and for the tracking below.
bool TakipVeKanitAyari::kapidaOdemede() const { return ayarlar_ && ayarlar_->kapidaOdemede; }
bool TakipVeKanitAyari::takip() const { return ayarlar_ && ayarlar_->takip; }

QString TakipVeKanitAyari::aciklama() const {
  QString m = QStringLiteral("Kurye \"Teslim et\"te fotoğraf çeker");
  if (kanitTuru() == u"fotografVeyaImza") m += QStringLiteral(" ya da müşteriye ekranda imza attırır");
  return m + QStringLiteral(
                 "; kanıt Geçmiş'te paketin ayrıntısında görünür ve paket ayrıntısıyla aynı sürede silinir.");
}

// Starts the write without changing ayarlar_; only the reply in yaz does that, so the member holds
// what the backend last reported.
void TakipVeKanitAyari::takipDegistir(bool acik) {
  bilesenler::arkada(yaz(kuryeler_arka::takip_ve_kanit::takipYaz(kod_, acik)), this);
}

// The kind of proof and the pay-at-the-door rule are written together, so each of the two handlers
// sends the other's current value along to keep it unchanged.
void TakipVeKanitAyari::kanitSec(const QString &tur) {
  bilesenler::arkada(yaz(kuryeler_arka::takip_ve_kanit::kanitYaz(kod_, tur, kapidaOdemede())), this);
}

void TakipVeKanitAyari::kapidaDegistir(bool acik) {
  bilesenler::arkada(yaz(kuryeler_arka::takip_ve_kanit::kanitYaz(kod_, kanitTuru(), acik)), this);
}

// The common end of all writes. The caller has already started the call, and the task is moved
// into this coroutine, which waits for it and shows the result.
QCoro::Task<> TakipVeKanitAyari::yaz(
    QCoro::Task<std::optional<kuryeler_arka::takip_ve_kanit::Ayarlar>> cagri) {
  QPointer<TakipVeKanitAyari> ben(this);
  std::optional<kuryeler_arka::takip_ve_kanit::Ayarlar> cevap;
  try {
    cevap = co_await std::move(cagri);
  } catch (...) {
    // The redraw for the error also puts a check box that the user has toggled back to the last
    // known settings.
    if (ben) hataGoster(std::current_exception());
    co_return;
  }
  if (!ben) co_return;
  // A reply without settings still counts as saved; the settings known so far stay and are drawn
  // again.
  if (cevap) ayarlar_ = std::move(*cevap);
  mesaj_ = QStringLiteral("Kaydedildi.");
  ciz();
}

void TakipVeKanitAyari::ciz() {
  if (icerik_) bilesenler::cikarSonraSil(icerik_);
  icerik_ = new QWidget(this);
  auto *dz = new QVBoxLayout(icerik_);
  dz->setContentsMargins(0, 0, 0, 0);
  govde_->addWidget(icerik_);
  if (!ayarlar_) {
    // During the first read there is no message, so the section stays empty; only a failed read
    // brings text here.
    if (!mesaj_.isEmpty()) {
      auto *h = ayarEtiketi(mesaj_, Rol::hata, icerik_, QStringLiteral("font-size:13px;"));
      h->setObjectName(QStringLiteral("takipHatasi"));
      dz->addWidget(h);
    }
    Q_EMIT cizildi();
    return;
  }
  auto *kart = new QFrame(icerik_);
  kart->setObjectName(QStringLiteral("takipKarti"));
  ogeler::rol(kart, Rol::kart, QStringLiteral("border-radius:12px;"));
  auto *kd = new QVBoxLayout(kart);
  kd->setContentsMargins(12, 12, 12, 12);
  kd->setSpacing(8);
  kd->addWidget(ayarEtiketi(QStringLiteral("Müşteri takibi ve teslim kanıtı"), Rol::metin, kart,
                            QStringLiteral("font-weight:600;")));
  auto *takipSatiri = new KutucukSatiri(
      takip(), QStringLiteral("Canlı takip bağlantısı"),
      QStringLiteral(
          "Paket yola çıkınca müşteriye kuryeyi haritada izleyebileceği bağlantı (WhatsApp siparişinde "
          "mesaja "
          "eklenir; Havuz / Dağıtım'da kopyalanır). Telefon ve adres gösterilmez; teslimden 2 saat sonra "
          "geçersiz olur."),
      [this](bool b) { takipDegistir(b); }, kart);
  // Replaces the object name common to all check rows, so that this row can be told from the one
  // for payment at the door.
  takipSatiri->setObjectName(QStringLiteral("takipSatiri"));
  kd->addWidget(takipSatiri);
  kd->addWidget(
      ayarEtiketi(QStringLiteral("Teslim kanıtı"), Rol::metin, kart, QStringLiteral("font-weight:600;")));
  auto *secim = new QHBoxLayout;
  const QString tur = kanitTuru();
  // The first of each pair is the stored value and the second its caption.
  for (const auto &[deger, ad] : {std::pair{"yok", "Yok"}, std::pair{"fotograf", "Fotoğraf"},
                                  std::pair{"fotografVeyaImza", "Fotoğraf veya imza"}}) {
    const QString d = QString::fromUtf8(deger);
    auto *r = new QRadioButton(QString::fromUtf8(ad), kart);
    r->setObjectName(QStringLiteral("kanit_") + d);
    // In an exclusive group a checked button cannot be unchecked from code, and the handler below
    // has to do just that. Choosing "fotograf" while "yok" is set turns the new button off again
    // until the reply redraws the card; clicking the one already set turns it back on.
    r->setAutoExclusive(false);
    r->setChecked(tur == d);
    connect(r, &QRadioButton::clicked, this, [this, d, r] {
      r->setChecked(kanitTuru() == d);  // the reply decides what shows
      kanitSec(d);
    });
    secim->addWidget(r);
  }
  secim->addStretch(1);
  kd->addLayout(secim);
  // Without a proof the rule for payment at the door has no meaning and its row is left out; its
  // value stays in ayarlar_ and goes along when a kind is chosen again.
  if (tur != u"yok") {
    auto *kapida = new KutucukSatiri(
        kapidaOdemede(), QStringLiteral("Yalnız kapıda ödemede zorunlu"),
        QStringLiteral(
            "İşaretliyse online ödenmiş pakette kanıt isteğe bağlıdır; değilse her teslimde zorunludur."),
        [this](bool b) { kapidaDegistir(b); }, kart);
    kapida->setObjectName(QStringLiteral("kapidaSatiri"));
    kd->addWidget(kapida);
  }
  auto *ac = ayarEtiketi(aciklama(), Rol::ikincil, kart, QStringLiteral("font-size:12px;"));
  ac->setObjectName(QStringLiteral("kanitAciklamasi"));
  kd->addWidget(ac);
  if (!mesaj_.isEmpty()) {
    auto *m = ayarEtiketi(mesaj_, Rol::ikincil, kart);
    m->setObjectName(QStringLiteral("takipMesaji"));
    kd->addWidget(m);
  }
  dz->addWidget(kart);
  Q_EMIT cizildi();
}

// ---- TeslimKuryePaketAyarlari ----

TeslimKuryePaketAyarlari::TeslimKuryePaketAyarlari(QString kod, QWidget *ust) : QWidget(ust) {
  setObjectName(QStringLiteral("TeslimKuryePaketAyarlari"));
  auto *dz = new QVBoxLayout(this);
  dz->setContentsMargins(0, 0, 0, 0);
  dz->setSpacing(16);
  // Each section gets its own copy of the firm's code and reads, writes and reports by itself, so
  // a failure in one leaves the other usable.
  paket_ = new PaketDuzeniAyari(kod, this);
  takip_ = new TakipVeKanitAyari(kod, this);
  dz->addWidget(paket_);
  dz->addWidget(takip_);
}
