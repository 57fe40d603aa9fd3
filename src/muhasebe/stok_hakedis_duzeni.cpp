/*
 * Draws the editors for how a firm pays its couriers: two pay forms, insured and self-employed, in
 * one panel, and a payment calendar inside each form. Form and calendar follow one cycle: the
 * constructor draws a loading state and starts the reads, a finished read fills the members, and
 * ciz rebuilds the whole body from those members. User actions change a member first and then call
 * ciz again, so a widget inside the body must not be held across a redraw. The free functions
 * above the classes turn pay records into field texts, proposals and one-line descriptions, and
 * the form uses them for both drawing and saving.
 */
#include "muhasebe/stok_hakedis_duzeni.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <variant>

#include "muhasebe/muhasebe_arka.h"
#include "muhasebe/muhasebe_ortak.h"
#include "ortak/ogeler/akis_duzeni.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/duz_yazi.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "ortak/ogeler/rol.h"
#include "ortak/paket/stok_ilan_ayari.h"
#include "ortak/stok/stok_ogeleri.h"
#include "ortak/stok/stok_ortak.h"
#include "zemvar/deger.h"
#include "zemvar/para.h"

namespace muhasebe {

using ogeler::Rol;

namespace {

QLabel *hdYazi(const QString &m, Rol r = Rol::metin, const QString &olcu = {}, QWidget *ust = nullptr) {
  return ogeler::duzYazi(m, ust, r, olcu);
}

// These strings are the kind as stored in a record, and they are compared literally throughout the
// form. Their order is the order of the radio buttons, which the numbers inside the hdEtiket texts
// repeat.
const QStringList &hdTurler() {
  static const QStringList l = {QStringLiteral("saatlikPaketKm"), QStringLiteral("sadecePaketBasi"),
                                QStringLiteral("aylikPaketBasi")};
  return l;
}

// One input row of a kind. The key names the line edit in alanlar_ and also the proposal in
// duzenOnerisi, so all three must use the same spelling. A null not_ means no note under the row.
struct HdAlan {
  const char *anahtar;
  const char *etiket;
  const char *not_;
};

// Each kind has its own key for the per-package price, although all three are stored in the one
// record value paketBasiUcret. That way a price typed under one kind does not show up under
// another. An unknown kind has no rows.
QList<HdAlan> hdAlanlari(const QString &tur) {
  if (tur == QLatin1String("saatlikPaketKm"))
    return {{"saatlikUcret", "Saatlik ücret (₺)", nullptr},
            {"paketBasiSaatlik", "Paket başı ücret (₺)", nullptr},
            {"kmBasinaPaket", "Her kaç km'de 1 paket bonusu",
             "Km bonusu rota entegrasyonu tamamlanınca hesaba katılacak."}};
  if (tur == QLatin1String("sadecePaketBasi")) return {{"paketBasiSadece", "Paket başı ücret (₺)", nullptr}};
  if (tur == QLatin1String("aylikPaketBasi"))
    return {{"sifirlamaGunu", "Her ayın kaçında sıfırlanır (1-31)",
             "Örn. 5: her ayın 5'inde dönem başlar; o ana kadarki paketler toplanır."},
            {"maas", "Sabit aylık maaş (₺, isteğe bağlı)", nullptr},
            {"paketBasiAylik", "Paket başı ücret (₺)", nullptr}};
  return {};
}

// Whatever is not one of the first two kinds gets the third label, so a new kind in hdTurler needs
// its own branch here.
QString hdEtiket(const QString &tur) {
  if (tur == QLatin1String("saatlikPaketKm")) return QStringLiteral("1) Saatlik + paket başı (+ km bonusu)");
  if (tur == QLatin1String("sadecePaketBasi")) return QStringLiteral("2) Sadece paket başı");
  return QStringLiteral("3) Aylık döngü + paket başı");
}

const QStringList &takvimHaftaGunleri() {
  static const QStringList l = {QStringLiteral("Pazartesi"), QStringLiteral("Salı"),
                                QStringLiteral("Çarşamba"),  QStringLiteral("Perşembe"),
                                QStringLiteral("Cuma"),      QStringLiteral("Cumartesi"),
                                QStringLiteral("Pazar")};
  return l;
}

}  // namespace

// The 9e15 limit lies just below 2^53, up to which a double holds whole numbers exactly, and well
// inside qint64, so the cast cannot overflow. Infinity and NaN fail the first test and go to the
// general formatter.
QString duzenSayiMetni(double sayi) {
  if (std::isfinite(sayi) && sayi == std::round(sayi) && std::abs(sayi) < 9e15)
    return QString::number(static_cast<qint64>(std::round(sayi)));
  return deger::gercekMetni(sayi);
}

// `diger` is the record of the opposite form. For the self-employed form an insured price of 100
// proposes 120; for the insured form a self-employed price of 100 proposes 83.33. Without another
// record the map is empty and the form shows no proposals.
QHash<QString, QString> duzenOnerisi(const std::optional<muhasebe_arka::HakedisDuzeni> &diger, bool esnaf) {
  QHash<QString, QString> o;
  if (!diger) return o;
  const double carpan = esnaf ? 1.2 : 1 / 1.2;
  // Only money goes through the factor. A missing price counts as 0 and so proposes "0", unlike
  // the copied values below.
  const auto olcekli = [&](const std::optional<double> &d) {
    const double v = d.value_or(0) * carpan;
    // To kuruş by the money module's rule (halves away from zero).
    return duzenSayiMetni(para::yuvarla(v));
  };
  // Kilometres and the day of the month are not pay, so they pass unscaled. A missing one becomes
  // an empty text, which sayi treats as no proposal.
  const auto kopya = [&](const std::optional<double> &v) { return v ? duzenSayiMetni(*v) : QString(); };
  const QString &tur = diger->tur;
  if (tur == QLatin1String("saatlikPaketKm")) {
    o.insert(QStringLiteral("saatlikUcret"), olcekli(diger->saatlikUcret));
    o.insert(QStringLiteral("paketBasiSaatlik"), olcekli(diger->paketBasiUcret));
    o.insert(QStringLiteral("kmBasinaPaket"), kopya(diger->kmBasinaPaket));
  } else if (tur == QLatin1String("sadecePaketBasi")) {
    o.insert(QStringLiteral("paketBasiSadece"), olcekli(diger->paketBasiUcret));
  } else if (tur == QLatin1String("aylikPaketBasi")) {
    o.insert(QStringLiteral("paketBasiAylik"), olcekli(diger->paketBasiUcret));
    o.insert(QStringLiteral("sifirlamaGunu"), kopya(diger->sifirlamaGunu));
    // The salary is optional, so a missing or zero one leaves no entry instead of proposing "0".
    if (const auto m = diger->maas; m && *m != 0) o.insert(QStringLiteral("maas"), olcekli(m));
  }
  return o;
}

QString duzenTl(const std::optional<double> &deger) { return para::liraYazi(deger.value_or(0)); }

// Used for the lines of the pay history. The kilometre bonus is left out of the text, and an
// unknown kind is shown as its raw stored name.
QString duzenMetni(const muhasebe_arka::HakedisDuzeni &duzen) {
  const QString &tur = duzen.tur;
  if (tur == QLatin1String("saatlikPaketKm"))
    return QStringLiteral("Saatlik ") + duzenTl(duzen.saatlikUcret) + QStringLiteral(" + paket başı ") +
           duzenTl(duzen.paketBasiUcret);
  if (tur == QLatin1String("sadecePaketBasi"))
    return QStringLiteral("Paket başı ") + duzenTl(duzen.paketBasiUcret);
  if (tur == QLatin1String("aylikPaketBasi"))
    return QStringLiteral("Aylık (her ayın ") + duzen.sifirlamaGunuYazisi + QStringLiteral("'i) maaş ") +
           duzenTl(duzen.maas) + QStringLiteral(" + paket başı ") + duzenTl(duzen.paketBasiUcret);
  return tur;
}

// ================================================================ the form

MuhasebeHakedisFormu::MuhasebeHakedisFormu(QString kod, bool esnaf, std::optional<QString> profil,
                                           QWidget *ust)
    : QWidget(ust), kod_(std::move(kod)), esnaf_(esnaf), profil_(std::move(profil)) {
  setObjectName(esnaf_ ? QStringLiteral("esnafFormu") : QStringLiteral("sigortaliFormu"));
  // All seven fields are made once, for every kind, and stay hidden until ciz places those of the
  // active kind. Each key used in hdAlanlari must be in this list, because ciz uses the looked-up
  // pointer without a null test.
  for (const char *k : {"saatlikUcret", "paketBasiSaatlik", "paketBasiSadece", "paketBasiAylik",
                        "kmBasinaPaket", "sifirlamaGunu", "maas"}) {
    auto *a = new QLineEdit(this);
    a->setObjectName(QString::fromLatin1(k));
    a->hide();
    alanlar_.insert(QString::fromLatin1(k), a);
  }
  auto *cerceve = new QVBoxLayout(this);
  cerceve->setContentsMargins(0, 0, 0, 0);
  auto *kart = new QFrame(this);
  ogeler::rol(kart, Rol::kart);
  cerceve->addWidget(kart);
  auto *kv = new QVBoxLayout(kart);
  kv->setContentsMargins(0, 0, 0, 12);
  kv->setSpacing(8);
  auto *bas = new QFrame(kart);
  ogeler::rol(bas, esnaf_ ? Rol::morKutusu : Rol::markaZemin);
  auto *bh = new QHBoxLayout(bas);
  bh->setContentsMargins(14, 10, 14, 10);
  bh->addWidget(hdYazi(QStringLiteral("Hakediş düzeni — ") +
                           (esnaf_ ? QStringLiteral("Esnaf (fatura keser)") : QStringLiteral("Sigortalı")),
                       Rol::metin, QStringLiteral("font-weight:bold;"), bas),
                1);
  auto *bilgi = hdYazi(QStringLiteral("ℹ"), Rol::metin, {}, bas);
  bilgi->setObjectName(QStringLiteral("bilgi"));
  bilgi->setWordWrap(false);
  QString ipucu;
  // The firm profile decides before the form kind does: under "kurye_firma" both forms show this
  // same text, and the two texts below apply to the other profiles only.
  if (profil_.value_or(QString()) == QLatin1String("kurye_firma"))
    ipucu = QStringLiteral(
        "Bu ücretler varsayılandır. İlanlarda ve firmalara göndereceğiniz taleplerde bu liste otomatik "
        "dolar. "
        "İsterseniz ilgili bölümlerde göndermeden önce değişiklik yapabilirsiniz; o değişiklik yalnız o ilan "
        "ya "
        "da talep içindir, burayı değiştirmez. Örneğin firmalara göre ayrı ücret talep edebilirsiniz.");
  else if (esnaf_)
    ipucu = QStringLiteral(
        "Esnaf kuryelere (kurye sayfasında Esnaf seçili olanlar) bu düzenle hesaplanır; girilmezse sigortalı "
        "düzeni kullanılır.");
  else
    ipucu = QStringLiteral(
        "Kuryelere nasıl ödeme yaptığınızı seçin; kurye detayında dönemlere göre tahmini kazanç gösterilir.");
  bilgi->setToolTip(QStringLiteral("<p style='max-width:360px'>") + ipucu.toHtmlEscaped() +
                    QStringLiteral("</p>"));
  bh->addWidget(bilgi);
  kv->addWidget(bas);
  auto *g = new QWidget(kart);
  govde_ = new QVBoxLayout(g);
  govde_->setContentsMargins(14, 0, 14, 0);
  govde_->setSpacing(8);
  kv->addWidget(g);
  // Drawn before any read has ended, so this first drawing shows the loading state; yuklendi_ is
  // still false.
  ciz();
  // The three reads may end in any order. Each stores its result and redraws, but only kendiniOku
  // opens the form; a history or another record that arrives earlier waits in its member until
  // then.
  bilesenler::arkada(gecmisiOku(), this);
  bilesenler::arkada(digeriniOku(), this);
  bilesenler::arkada(kendiniOku(), this);
}

// Gets the plain hint back out of the tooltip. The opening tag removed here must stay letter for
// letter the one the constructor puts in front.
QString MuhasebeHakedisFormu::bilgi() const {
  const auto *b = findChild<QLabel *>(QStringLiteral("bilgi"));
  if (!b) return {};
  QString t = b->toolTip();
  t.remove(QStringLiteral("<p style='max-width:360px'>")).remove(QStringLiteral("</p>"));
  return t.replace(QStringLiteral("&#x27;"), QStringLiteral("'"))
      .replace(QStringLiteral("&quot;"), QStringLiteral("\""));
}

// Null until the form's own record has been read, because ciz creates the calendar in its first
// full drawing.
MuhasebeOdemeTakvimi *MuhasebeHakedisFormu::takvim() const { return takvim_; }

// Reads the record of the opposite kind, hence the negated esnaf_. It supplies the proposals and,
// as long as no kind is chosen here, the preselected kind.
QCoro::Task<> MuhasebeHakedisFormu::digeriniOku() {
  QPointer<MuhasebeHakedisFormu> ben(this);
  std::optional<muhasebe_arka::HakedisDuzeni> d;
  try {
    d = co_await muhasebe_arka::hakedisDuzeni(kod_, !esnaf_);
  } catch (...) {
    // Without the other record there are no proposals; nothing to show.
    co_return;
  }
  // The form can be destroyed while the read is pending. The guard pointer lives in the coroutine
  // and turns null then, so it has to be tested after the await and before any member is touched.
  if (!ben) co_return;
  diger_ = std::move(d);
  ciz();
}

// Reads the record this form edits and puts its values into the fields. A read that succeeds but
// finds no record still opens the form, with empty fields and the proposals of the other record; a
// failed one leaves it closed with the error text.
QCoro::Task<> MuhasebeHakedisFormu::kendiniOku() {
  QPointer<MuhasebeHakedisFormu> ben(this);
  std::optional<muhasebe_arka::HakedisDuzeni> d;
  try {
    d = co_await muhasebe_arka::hakedisDuzeni(kod_, esnaf_);
  } catch (...) {
    // The form does not open on a record it could not read: a save would
    // overwrite it with the proposals.
    const QString m = muhasebe::okumaHatasi(std::current_exception());
    if (!ben) co_return;
    ben->okumaHatasi_ = m;
    ben->ciz();
    co_return;
  }
  if (!ben) co_return;
  yuklendi_ = true;
  if (d) {
    const QString tur = d->tur;
    iptalDahil_ = d->iptalDahil;
    // The record has one per-package price, and the branches below choose the field it goes to by
    // kind. A missing number empties the field, so that its proposal applies again.
    const auto doldur = [&](const char *alan, const std::optional<double> &v) {
      alanlar_.value(QString::fromLatin1(alan))->setText(v ? duzenSayiMetni(*v) : QString());
    };
    if (tur == QLatin1String("saatlikPaketKm")) {
      secili_ = tur;
      doldur("saatlikUcret", d->saatlikUcret);
      doldur("paketBasiSaatlik", d->paketBasiUcret);
      doldur("kmBasinaPaket", d->kmBasinaPaket);
    } else if (tur == QLatin1String("sadecePaketBasi")) {
      secili_ = tur;
      doldur("paketBasiSadece", d->paketBasiUcret);
    } else if (tur == QLatin1String("aylikPaketBasi")) {
      secili_ = tur;
      doldur("paketBasiAylik", d->paketBasiUcret);
      doldur("sifirlamaGunu", d->sifirlamaGunu);
      doldur("maas", d->maas);
    } else {
      // A record of an unknown kind chooses nothing; etkinTur then falls back to the kind of the
      // other record.
      secili_.reset();
    }
  }
  ciz();
}

// The self-employed form returns at once, so gecmis_ stays unset there and ciz draws no history.
// Runs at construction and again after a successful save.
QCoro::Task<> MuhasebeHakedisFormu::gecmisiOku() {
  if (esnaf_) co_return;
  QPointer<MuhasebeHakedisFormu> ben(this);
  QList<muhasebe_arka::HakedisGecmisi> l;
  try {
    l = co_await muhasebe_arka::hakedisGecmisi(kod_);
  } catch (...) {
    // The history keeps what it held; the form works without it.
    co_return;
  }
  if (!ben) co_return;
  gecmis_ = std::move(l);
  ciz();
}

// A kind clicked here or read from the form's own record goes before the kind of the other record.
// Since kaydet asks this method too, a merely preselected kind is saved without having been
// clicked.
std::optional<QString> MuhasebeHakedisFormu::etkinTur() const {
  if (secili_) return secili_;
  if (diger_) return diger_->turMetni;
  return std::nullopt;
}

// Takes the typed text first, then the proposal, else nothing. "12,5" is read as 12.5, while
// "1.234,5" turns into "1.234.5" and gives nothing. A typed text that is no valid number does not
// fall back to the proposal.
std::optional<double> MuhasebeHakedisFormu::sayi(const QString &alan) const {
  QString t = alanlar_.contains(alan) ? alanlar_.value(alan)->text().trimmed() : QString();
  if (t.isEmpty()) t = oneri().value(alan);
  if (t.isEmpty()) return std::nullopt;
  t.replace(QLatin1Char(','), QLatin1Char('.'));
  bool tamam = false;
  const double v = t.toDouble(&tamam);
  if (!tamam || !std::isfinite(v) || v < 0) return std::nullopt;
  return v;
}

// The redraw swaps the visible fields. Texts typed under the former kind stay in their hidden
// fields and return when that kind is chosen again.
void MuhasebeHakedisFormu::turSec(const QString &tur) {
  secili_ = tur;
  mesaj_.clear();
  ciz();
}

void MuhasebeHakedisFormu::iptalDahilAyarla(bool dahil) {
  iptalDahil_ = dahil;
  ciz();
}

// Checks the fields of the active kind, builds a fresh record from them and stores it. Only the
// values of that kind are set, so nothing typed under another kind is written along.
QCoro::Task<> MuhasebeHakedisFormu::kaydet() {
  if (mesgul_) co_return;
  mesaj_.clear();
  if (mesajEtiketi_) mesajEtiketi_->clear();
  const std::optional<QString> tur = etkinTur();
  muhasebe_arka::HakedisDuzeni kayit;
  const QString t = tur.value_or(QString());
  if (t == QLatin1String("saatlikPaketKm")) {
    const auto s = sayi(QStringLiteral("saatlikUcret")), p = sayi(QStringLiteral("paketBasiSaatlik")),
               k = sayi(QStringLiteral("kmBasinaPaket"));
    // The tests ask whether a number is there, not whether it is above zero, so a price of 0 can
    // be saved. The kilometre value is required as well, from the field or from its proposal.
    if (!s || !p || !k)
      mesaj_ = QStringLiteral("Tüm alanları doldurun.");
    else {
      kayit.tur = t;
      kayit.saatlikUcret = s;
      kayit.paketBasiUcret = p;
      kayit.kmBasinaPaket = k;
    }
  } else if (t == QLatin1String("sadecePaketBasi")) {
    const auto p = sayi(QStringLiteral("paketBasiSadece"));
    if (!p)
      mesaj_ = QStringLiteral("Paket başı ücreti girin.");
    else {
      kayit.tur = t;
      kayit.paketBasiUcret = p;
    }
  } else if (t == QLatin1String("aylikPaketBasi")) {
    const auto g = sayi(QStringLiteral("sifirlamaGunu")), p = sayi(QStringLiteral("paketBasiAylik"));
    // The day arrives as a double, so the floor test is what rejects 5.5; 0 and 32 fail the range.
    // Missing numbers are tested first because the optional is dereferenced right after.
    if (!g || *g != std::floor(*g) || *g < 1 || *g > 31 || !p) {
      mesaj_ = QStringLiteral("Sıfırlama günü 1-31 arası olmalı, paket başı ücreti girin.");
    } else {
      kayit.tur = t;
      kayit.sifirlamaGunu = g;
      kayit.paketBasiUcret = p;
      // The salary may be left out: where sayi yields no number, the record gets 0.
      kayit.maas = sayi(QStringLiteral("maas")).value_or(0);
    }
  } else {
    mesaj_ = QStringLiteral("Bir seçenek işaretleyin.");
  }
  // A message at this point means a check failed. Nothing has been sent and mesgul_ is still
  // false, so the user can correct the field and press the button again.
  if (!mesaj_.isEmpty()) {
    ciz();
    co_return;
  }
  kayit.iptalDahil = iptalDahil_;
  // Set before the redraw so that the new button is drawn disabled; the test at the top also stops
  // calls that do not come from the button. The record is already complete here, so typing during
  // the save does not change what is stored.
  mesgul_ = true;
  ciz();
  QPointer<MuhasebeHakedisFormu> ben(this);
  bool tamam = true;
  try {
    co_await muhasebe_arka::hakedisDuzeniKaydet(kod_, esnaf_, std::move(kayit));
  } catch (...) {
    // Told beside the button; the stored record keeps its value.
    tamam = false;
  }
  if (!ben) co_return;
  mesaj_ =
      tamam
          ? QStringLiteral(
                "Kaydedildi. Bundan sonraki mesai ve paketler bu fiyattan; öncekiler eski fiyatından kalır.")
          : QStringLiteral("Kaydedilemedi. Yetkinizi ve bağlantınızı kontrol edin.");
  // Must be cleared before ciz, which takes the button's enabled state from it. This runs after a
  // failed save too, so the user can try again.
  mesgul_ = false;
  ciz();
  // A save changes which price is current, so the history is read anew, and only once the save has
  // succeeded.
  if (tamam) bilesenler::arkada(gecmisiOku(), this);
}

void MuhasebeHakedisFormu::ciz() {
  // The seven fields outlive the drawing: they are taken out before the
  // body is emptied and put back under their kind.
  for (QLineEdit *a : alanlar_) {
    a->hide();
    a->setParent(this);
  }
  // The calendar is moved out of the body for the same reason as the fields: rebuilding it would
  // lose edits not yet saved and read it again.
  if (takvim_) {
    takvim_->hide();
    takvim_->setParent(this);
  }
  bilesenler::duzeniBosalt(govde_);
  // Both pointed into the body just emptied. They stay null in the loading state, which is why
  // kaydet tests the label before clearing it.
  mesajEtiketi_ = nullptr;
  kaydetDugmesi_ = nullptr;
  QWidget *g = govde_->parentWidget();
  // Until the form's own record is read there is neither a field nor a save button. The state
  // widget gets the error text and a call that repeats the read.
  if (!yuklendi_) {
    govde_->addWidget(OkumaDurumu::cizilen(
        QStringLiteral("yukleniyor"), okumaHatasi_, [this] { return kendiniOku(); }, this, g));
    Q_EMIT cizildi();
    return;
  }
  const std::optional<QString> etkin = etkinTur();
  const QHash<QString, QString> onr = oneri();
  auto *grup = new QButtonGroup(g);
  // The checked button follows etkinTur alone, and none is checked when there is no kind. In a
  // non-exclusive group a click on the checked button switches it off, but turSec then redraws it
  // as checked.
  grup->setExclusive(false);
  for (const QString &tur : hdTurler()) {
    auto *r = new QRadioButton(hdEtiket(tur), g);
    r->setObjectName(QStringLiteral("tur_") + tur);
    r->setChecked(etkin == tur);
    grup->addButton(r);
    // The call is queued because turSec redraws the body and thereby removes the very button whose
    // click is being handled. The check box below and the calendar's inputs do the same for that
    // reason.
    connect(r, &QRadioButton::clicked, this, [this, tur] {
      QMetaObject::invokeMethod(
          this, [this, tur] { turSec(tur); }, Qt::QueuedConnection);
    });
    govde_->addWidget(r);
    if (etkin != tur) continue;
    for (const HdAlan &al : hdAlanlari(tur)) {
      const QString anahtar = QString::fromLatin1(al.anahtar);
      auto *satir = new QWidget(g);
      auto *sh = new QHBoxLayout(satir);
      sh->setContentsMargins(28, 0, 0, 0);
      sh->setSpacing(12);
      sh->addWidget(hdYazi(QString::fromUtf8(al.etiket), Rol::metin, {}, satir));
      QLineEdit *a = alanlar_.value(anahtar);
      a->setParent(satir);
      stok_ortak::girdi(a, onr.value(anahtar));
      a->setFixedWidth(128);
      a->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
      a->setToolTip(onr.contains(anahtar) ? QStringLiteral("Gri: ") +
                                                (esnaf_ ? QStringLiteral("sigortalı ücretin %20 fazlası")
                                                        : QStringLiteral("esnaf ücretin %20 eksiği")) +
                                                QStringLiteral("; boş bırakırsanız bu kullanılır")
                                          : QString());
      // Needed on each drawing: the field was hidden at the top of ciz, and giving a widget a new
      // parent hides it as well.
      a->show();
      sh->addWidget(a);
      sh->addStretch();
      govde_->addWidget(satir);
      if (al.not_) {
        auto *n = hdYazi(QString::fromUtf8(al.not_), Rol::ikincil,
                         QStringLiteral("font-size:11px;margin-left:28px;"), g);
        govde_->addWidget(n);
      }
    }
  }
  auto *cizgi = new QFrame(g);
  cizgi->setFrameShape(QFrame::HLine);
  ogeler::rol(cizgi, Rol::sonuk);
  govde_->addWidget(cizgi);
  auto *iptal = new QCheckBox(QStringLiteral("İptal edilen paketleri hakedişe dahil et"), g);
  iptal->setObjectName(QStringLiteral("iptalDahil"));
  iptal->setChecked(iptalDahil_);
  // Connected after setChecked, so setting the stored state while drawing does not count as a
  // change by the user and start another redraw.
  connect(iptal, &QCheckBox::toggled, this, [this](bool b) {
    QMetaObject::invokeMethod(
        this, [this, b] { iptalDahilAyarla(b); }, Qt::QueuedConnection);
  });
  govde_->addWidget(iptal);
  auto *ks = new QWidget(g);
  auto *kh = new QHBoxLayout(ks);
  kh->setContentsMargins(0, 0, 0, 0);
  kh->setSpacing(12);
  kaydetDugmesi_ = new QPushButton(QStringLiteral("Kaydet"), ks);
  kaydetDugmesi_->setObjectName(QStringLiteral("kaydet"));
  kaydetDugmesi_->setEnabled(!mesgul_);
  ogeler::rol(kaydetDugmesi_, Rol::birincil);
  connect(kaydetDugmesi_, &QPushButton::clicked, this, [this] { bilesenler::arkada(kaydet(), this); });
  kh->addWidget(kaydetDugmesi_);
  mesajEtiketi_ = hdYazi(mesaj_, Rol::ikincil, {}, ks);
  mesajEtiketi_->setObjectName(QStringLiteral("mesaj"));
  kh->addWidget(mesajEtiketi_, 1);
  govde_->addWidget(ks);
  govde_->addSpacing(16);
  // Created on the first full drawing and reused on all later ones; its constructor starts its own
  // read. The kind text decides which of the two calendars it reads and saves.
  if (!takvim_)
    takvim_ =
        new MuhasebeOdemeTakvimi(kod_, esnaf_ ? QStringLiteral("esnaf") : QStringLiteral("sigortali"), g);
  takvim_->setParent(g);
  takvim_->show();
  govde_->addWidget(takvim_);
  if (gecmis_ && !gecmis_->isEmpty()) {
    auto *c2 = new QFrame(g);
    c2->setFrameShape(QFrame::HLine);
    ogeler::rol(c2, Rol::sonuk);
    govde_->addWidget(c2);
    govde_->addWidget(
        hdYazi(QStringLiteral("Ücret geçmişi"), Rol::metin, QStringLiteral("font-weight:bold;"), g));
    // The first entry is marked as the price now in force, so the list must arrive newest first;
    // it is not sorted here.
    bool ilk = true;
    for (const muhasebe_arka::HakedisGecmisi &e : *gecmis_) {
      // An entry without a time is described as valid from the beginning.
      QString m = e.zaman ? stok_ortak::kisaZaman(*e.zaman) + QStringLiteral("'den itibaren")
                          : QStringLiteral("Başlangıçtan itibaren");
      m += QStringLiteral(": ");
      if (e.duzen) m += duzenMetni(*e.duzen);
      if (ilk) m += QStringLiteral(" (şu an geçerli)");
      auto *l =
          hdYazi(m, ilk ? Rol::koyu : Rol::ikincil, ilk ? QStringLiteral("font-weight:600;") : QString(), g);
      l->setObjectName(QStringLiteral("gecmisSatiri"));
      govde_->addWidget(l);
      ilk = false;
    }
    govde_->addWidget(
        hdYazi(QStringLiteral("Her fiyat kaydedildiği andan sonraki mesai ve paketlere uygulanır; "
                              "geçmiş kayıtlar kendi fiyatıyla kalır."),
               Rol::ikincil, QStringLiteral("font-size:11px;"), g));
  }
  Q_EMIT cizildi();
}

QStringList MuhasebeHakedisFormu::gecmisMetinleri() const {
  QStringList l;
  for (const QLabel *s : findChildren<QLabel *>(QStringLiteral("gecmisSatiri"))) l << s->text();
  return l;
}

// ================================================================ the panel

KuryeHakedisDuzeni::KuryeHakedisDuzeni(QString kod, std::optional<QString> profil, QWidget *ust)
    : QWidget(ust) {
  setObjectName(QStringLiteral("KuryeHakedisDuzeni"));
  // Starts stacked; resizeEvent picks the real direction as soon as the panel has a width.
  duzen_ = new QBoxLayout(QBoxLayout::TopToBottom, this);
  duzen_->setContentsMargins(0, 0, 0, 0);
  duzen_->setSpacing(16);
  // The code and the profile are used several times below, so they are copied here and not moved.
  sigortali_ = new MuhasebeHakedisFormu(kod, false, profil, this);
  auto *sutun = new QWidget(this);
  auto *sv = new QVBoxLayout(sutun);
  sv->setContentsMargins(0, 0, 0, 0);
  sv->setSpacing(16);
  esnaf_ = new MuhasebeHakedisFormu(kod, true, profil, sutun);
  sv->addWidget(esnaf_);
  const QString p = profil.value_or(QString());
  // A missing profile becomes an empty text and therefore also gets the listing card.
  if (p != QLatin1String("kurye_firma") && p != QLatin1String("restoran") && p != QLatin1String("market")) {
    auto *ilan = new IlanSecimAyari(kod, sutun);
    ilan->setObjectName(QStringLiteral("IlanSecimAyari"));
    sv->addWidget(ilan);
  }
  sv->addStretch();
  duzen_->addWidget(sigortali_, 1, Qt::AlignTop);
  duzen_->addWidget(sutun, 1, Qt::AlignTop);
}

bool KuryeHakedisDuzeni::yanYana() const { return duzen_->direction() == QBoxLayout::LeftToRight; }

// A width of 1023 stacks the forms and 1024 puts them side by side. The direction is set only when
// it differs, so ordinary resizing does not trigger a needless new layout.
void KuryeHakedisDuzeni::resizeEvent(QResizeEvent *e) {
  QWidget::resizeEvent(e);
  const auto yon = e->size().width() >= 1024 ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
  if (duzen_->direction() != yon) duzen_->setDirection(yon);
}

// ================================================================ the payment calendar

MuhasebeOdemeTakvimi::MuhasebeOdemeTakvimi(QString sahip, QString tur, QWidget *ust)
    : QWidget(ust), sahip_(std::move(sahip)), tur_(std::move(tur)) {
  setObjectName(QStringLiteral("MuhasebeOdemeTakvimi"));
  auto *c = new QVBoxLayout(this);
  c->setContentsMargins(0, 0, 0, 0);
  auto *k = new QFrame(this);
  ogeler::rol(k, Rol::zemin);
  c->addWidget(k);
  duzen_ = new QVBoxLayout(k);
  duzen_->setContentsMargins(12, 10, 12, 10);
  duzen_->setSpacing(8);
  ciz();
  bilesenler::arkada(oku(), this);
}

// Loads the calendar at construction and again on a retry. A successful read without a calendar
// still sets okundu_, and the period then shows as "Yok"; a failed one keeps the error state.
QCoro::Task<> MuhasebeOdemeTakvimi::oku() {
  QPointer<MuhasebeOdemeTakvimi> ben(this);
  std::optional<muhasebe_arka::OdemeTakvimi> c;
  try {
    c = co_await muhasebe_arka::odemeTakvimi(sahip_, tur_);
  } catch (...) {
    // Not "Yok": a calendar that could not be read is not one not set.
    const QString m = muhasebe::okumaHatasi(std::current_exception());
    if (!ben) co_return;
    ben->okumaHatasi_ = m;
    ben->ciz();
    co_return;
  }
  if (!ben) co_return;
  // Copied first and moved second, so both members hold the same calendar and degisti is false
  // right after the read. User edits touch harita_ only.
  harita_ = c;
  kayitli_ = std::move(c);
  okundu_ = true;
  ciz();
}

int MuhasebeOdemeTakvimi::g(const QString &anahtar, int varsayilan) const {
  if (!harita_) return varsayilan;
  return muhasebe_arka::takvimGunu(*harita_, anahtar, varsayilan);
}

// Describes the calendar being edited, not the saved one, so the sentence follows each change at
// once. The defaults here must match those in ciz and kutuYaz, or box and sentence would disagree.
QString MuhasebeOdemeTakvimi::ornek() const {
  if (!harita_) return QStringLiteral("Ödeme takvimi girilmemiş.");
  const QString p = muhasebe_arka::takvimPeriyodu(*harita_);
  const bool esnaf = tur_ == QLatin1String("esnaf");
  if (p == QLatin1String("gunluk")) return QStringLiteral("Her günün hakedişi ertesi gün ödenir.");
  if (p == QLatin1String("aylik"))
    return QStringLiteral("Dönem ayın ") + QString::number(g(QStringLiteral("ayGunu"), 1)) +
           QStringLiteral("'inde başlar; ödeme sonraki ayın ") +
           QString::number(g(QStringLiteral("odemeGunu"), 1)) + QStringLiteral("'inde.");
  if (p == QLatin1String("ay_iki")) {
    // With a split day of 15 the text speaks of days 1–15 and then of day 16 to the end of the
    // month.
    const int b = g(QStringLiteral("bolumGunu"), 15);
    QString m = QStringLiteral("Ayın 1–") + QString::number(b) + QStringLiteral(". günleri ayın ") +
                QString::number(g(QStringLiteral("odemeGunu"), 22)) + QStringLiteral("'inde; ") +
                QString::number(b + 1) +
                QStringLiteral(". günden ay sonuna kadar (ay kaç çekiyorsa) gelecek ayın ") +
                QString::number(g(QStringLiteral("odemeGunu2"), 7)) + QStringLiteral("'inde ödenir.");
    if (esnaf) m += QStringLiteral(" Belge son günü ödeme günü.");
    return m;
  }
  // Handles the weekly and two-weekly periods, and any period not matched above. The day is a
  // weekday from 1 to 7; the clamp keeps the list lookup in range, so a stored 22 would read as
  // Pazar.
  const int gun = std::clamp(g(QStringLiteral("odemeGunu"), 1), 1, 7);
  QString m = QStringLiteral("Pazartesi–pazar ") +
              (p == QLatin1String("iki_haftalik") ? QStringLiteral("(2 hafta) ") : QString()) +
              QStringLiteral("hesaplanır; ödeme her ") + takvimHaftaGunleri().at(gun - 1) + QLatin1Char('.');
  if (esnaf) m += QStringLiteral(" Belge son günü de bu gün.");
  return m;
}

// Compares the whole maps, so a difference in a key that the current period does not show counts
// as a change too.
bool MuhasebeOdemeTakvimi::degisti() const {
  return muhasebe_arka::takvimMetni(harita_) != muhasebe_arka::takvimMetni(kayitli_);
}

// Returns the label "Yok" when there is no period, but otherwise the period key, such as "aylik",
// and not its label.
QString MuhasebeOdemeTakvimi::seciliCip() const {
  if (!harita_) return QStringLiteral("Yok");
  const QString p = muhasebe_arka::takvimPeriyodu(*harita_);
  if (p.isEmpty()) return QStringLiteral("Yok");
  return p;
}

// No value stands for "Yok". Like the other setters it changes only the copy being edited; nothing
// is stored before kaydet.
void MuhasebeOdemeTakvimi::periyotSec(const std::optional<QString> &periyot) {
  harita_ = muhasebe_arka::periyotlu(harita_, periyot);
  ciz();
}

void MuhasebeOdemeTakvimi::gunSec(int gun) {
  harita_ = muhasebe_arka::gunlu(harita_, QStringLiteral("odemeGunu"), gun > 0 ? gun : 1);
  ciz();
}

// Runs on every edit of a number box. The typed text is kept as it is for the redraw, while the
// calendar gets a number in range: for "bolumGunu" an empty box gives 15, "0" gives 1 and "31"
// gives 27.
void MuhasebeOdemeTakvimi::kutuYaz(const QString &anahtar, const QString &metin) {
  // Each pair is the default and the highest value; the lowest is 1 for all. No limit exceeds 28,
  // a day that every month has, and a split at 27 at the latest leaves at least one day for the
  // second part, even in a February of 28 days.
  static const QHash<QString, QPair<int, int>> kutular = {{QStringLiteral("ayGunu"), {1, 28}},
                                                          {QStringLiteral("bolumGunu"), {15, 27}},
                                                          {QStringLiteral("odemeGunu2"), {7, 28}}};
  int varsayilan = kutular.value(anahtar, {1, 28}).first;
  const int enCok = kutular.value(anahtar, {1, 28}).second;
  const QString p = harita_ ? muhasebe_arka::takvimPeriyodu(*harita_) : QString();
  // This key is not in the table because its default depends on the period: 22 when the month is
  // split in two, else 1. Its upper limit is the fallback 28.
  if (anahtar == QLatin1String("odemeGunu")) varsayilan = p == QLatin1String("ay_iki") ? 22 : 1;
  // The period is part of the key, so the payment day typed under "aylik" and the one typed under
  // "ay_iki" are remembered separately.
  kutuMetinleri_.insert(anahtar + p, metin);
  bool tamam = false;
  int n = metin.trimmed().toInt(&tamam);
  if (!tamam) n = varsayilan;
  n = std::clamp(n, 1, enCok);
  harita_ = muhasebe_arka::gunlu(harita_, anahtar, n);
  ciz();
}

// Stores the calendar being edited, which may be empty when "Yok" is chosen. A failure leaves its
// text as the message and keeps kayitli_, so the save button stays while the two differ.
QCoro::Task<> MuhasebeOdemeTakvimi::kaydet() {
  mesaj_.clear();
  ciz();
  QPointer<MuhasebeOdemeTakvimi> ben(this);
  QString hata;
  try {
    co_await muhasebe_arka::odemeTakvimiKaydet(sahip_, tur_, harita_);
  } catch (...) {
    hata = stok_ortak::stokHata(std::current_exception());
  }
  if (!ben) co_return;
  if (hata.isEmpty()) {
    kayitli_ = harita_;
    mesaj_ = QStringLiteral("Kaydedildi.");
  } else {
    mesaj_ = hata;
  }
  ciz();
}

// Null when the current period has no such box.
QLineEdit *MuhasebeOdemeTakvimi::kutu(const QString &anahtar) const {
  return findChild<QLineEdit *>(QStringLiteral("kutu_") + anahtar);
}

// Null while there is no change to save, because ciz adds the button only when degisti is true.
QPushButton *MuhasebeOdemeTakvimi::kaydetDugmesi() const {
  return findChild<QPushButton *>(QStringLiteral("tarihleriKaydet"));
}

void MuhasebeOdemeTakvimi::ciz() {
  // A number box being typed in keeps its place: only what follows it is
  // drawn anew while the period stays.
  QWidget *odak = focusWidget();
  QString odakAdi;
  int imlec = 0;
  // The box itself will not survive the redraw, so its object name and cursor position are kept to
  // find its successor at the end.
  if (auto *le = qobject_cast<QLineEdit *>(odak); le && isAncestorOf(le)) {
    odakAdi = le->objectName();
    imlec = le->cursorPosition();
  }
  bilesenler::duzeniBosalt(duzen_);
  QWidget *k = duzen_->parentWidget();
  duzen_->addWidget(
      hdYazi(QStringLiteral("Hakediş tarihleri"), Rol::metin, QStringLiteral("font-weight:bold;"), k));
  if (!okundu_) {
    duzen_->addWidget(OkumaDurumu::cizilen(
        QStringLiteral("yukleniyor"), okumaHatasi_, [this] { return oku(); }, this, k));
    Q_EMIT cizildi();
    return;
  }
  auto *cipler = new QWidget(k);
  auto *akis = new ogeler::AkisDuzeni(cipler, 6);
  const QString p = harita_ ? muhasebe_arka::takvimPeriyodu(*harita_) : QString();
  // The empty key belongs to "Yok" and equals the empty period used when there is no calendar, so
  // exactly that chip is marked then.
  const QList<QPair<QString, QString>> turler = {
      {QString(), QStringLiteral("Yok")},
      {QStringLiteral("gunluk"), QStringLiteral("Günlük")},
      {QStringLiteral("haftalik"), QStringLiteral("Haftalık")},
      {QStringLiteral("iki_haftalik"), QStringLiteral("2 haftada bir")},
      {QStringLiteral("aylik"), QStringLiteral("Aylık")},
      {QStringLiteral("ay_iki"), QStringLiteral("Ayda iki parça")}};
  for (const auto &[anahtar, etiket] : turler) {
    // The handler runs long after this local list is gone, so it captures its own copy of the key.
    const QString a = anahtar;
    auto *h = new stok_ortak::HapDugme(
        etiket, p == anahtar,
        [this, a] {
          QMetaObject::invokeMethod(
              this, [this, a] { periyotSec(a.isEmpty() ? std::nullopt : std::optional<QString>(a)); },
              Qt::QueuedConnection);
        },
        true, cipler);
    h->setObjectName(QStringLiteral("periyot_") + (a.isEmpty() ? QStringLiteral("yok") : a));
    akis->addWidget(h);
  }
  duzen_->addWidget(cipler);
  const auto kutuYap = [&](const QString &anahtar, int varsayilan, QWidget *ust) {
    auto *e = new QLineEdit(ust);
    e->setObjectName(QStringLiteral("kutu_") + anahtar);
    stok_ortak::girdi(e, QString());
    e->setFixedWidth(56);
    e->setAlignment(Qt::AlignCenter);
    e->setInputMethodHints(Qt::ImhDigitsOnly);
    // Must be built exactly like the key in kutuYaz. A remembered text is shown as typed, even
    // when the calendar holds the limited number; otherwise the box shows the calendar's value or
    // the default.
    const QString kimlik = anahtar + p;
    e->setText(kutuMetinleri_.contains(kimlik) ? kutuMetinleri_.value(kimlik)
                                               : QString::number(g(anahtar, varsayilan)));
    // textEdited fires for user input only. textChanged would also fire for a setText made by
    // code.
    connect(e, &QLineEdit::textEdited, this, [this, anahtar](const QString &m) {
      QMetaObject::invokeMethod(
          this, [this, anahtar, m] { kutuYaz(anahtar, m); }, Qt::QueuedConnection);
    });
    return e;
  };
  // Lays out one sentence with boxes in it: a text part becomes a label, a pair of key and default
  // becomes a number box.
  const auto satir = [&](const QList<std::variant<QString, std::pair<QString, int>>> &parcalar) {
    auto *w = new QWidget(k);
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(4);
    for (const auto &pc : parcalar) {
      if (std::holds_alternative<QString>(pc)) {
        auto *l = hdYazi(std::get<QString>(pc), Rol::metin, QStringLiteral("font-size:12px;"), w);
        l->setWordWrap(false);
        h->addWidget(l);
      } else {
        const auto &[a, v] = std::get<std::pair<QString, int>>(pc);
        h->addWidget(kutuYap(a, v, w));
      }
    }
    h->addStretch();
    duzen_->addWidget(w);
  };
  using Kutu = std::pair<QString, int>;
  if (p == QLatin1String("haftalik") || p == QLatin1String("iki_haftalik")) {
    auto *w = new QWidget(k);
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(
        hdYazi(QStringLiteral("Ödeme günü: her "), Rol::metin, QStringLiteral("font-size:12px;"), w));
    auto *cb = new QComboBox(w);
    cb->setObjectName(QStringLiteral("haftaGunu"));
    // The item data is the stored weekday number, 1 for Pazartesi to 7 for Pazar, one more than
    // the index.
    for (int i = 0; i < 7; ++i) cb->addItem(takvimHaftaGunleri().at(i), i + 1);
    cb->setCurrentIndex(std::clamp(g(QStringLiteral("odemeGunu"), 1), 1, 7) - 1);
    // activated reports only a choice by the user. The value is read before the call is queued,
    // because the redraw it causes removes the combo box.
    connect(cb, &QComboBox::activated, this, [this, cb](int i) {
      const int v = cb->itemData(i).toInt();
      QMetaObject::invokeMethod(
          this, [this, v] { gunSec(v); }, Qt::QueuedConnection);
    });
    h->addWidget(cb);
    h->addStretch();
    duzen_->addWidget(w);
  } else if (p == QLatin1String("aylik")) {
    satir({QStringLiteral("Dönem ayın "), Kutu{QStringLiteral("ayGunu"), 1}, QStringLiteral("'inde başlar"),
           QStringLiteral("   Ödeme ayın "), Kutu{QStringLiteral("odemeGunu"), 1}, QStringLiteral("'inde")});
  } else if (p == QLatin1String("ay_iki")) {
    satir({QStringLiteral("Ayın ilk "), Kutu{QStringLiteral("bolumGunu"), 15},
           QStringLiteral(" günü → ödeme her ayın "), Kutu{QStringLiteral("odemeGunu"), 22},
           QStringLiteral("'inde")});
    // Follows the split day as it is typed: 15 gives "16. günden", 20 gives "21. günden".
    satir({QStringLiteral("Kalan günler (") + QString::number(g(QStringLiteral("bolumGunu"), 15) + 1) +
               QStringLiteral(". günden ay sonuna) → ödeme gelecek ayın "),
           Kutu{QStringLiteral("odemeGunu2"), 7}, QStringLiteral("'inde")});
  }
  auto *son = new QWidget(k);
  auto *sh = new QHBoxLayout(son);
  sh->setContentsMargins(0, 0, 0, 0);
  sh->setSpacing(8);
  auto *orn = hdYazi(ornek(), Rol::ikincil, QStringLiteral("font-size:12px;"), son);
  orn->setObjectName(QStringLiteral("ornek"));
  sh->addWidget(orn, 1);
  if (degisti()) {
    auto *b = new QPushButton(QStringLiteral("Tarihleri kaydet"), son);
    b->setObjectName(QStringLiteral("tarihleriKaydet"));
    ogeler::rol(b, Rol::birincil, QStringLiteral("font-size:12px;padding:4px 10px;"));
    connect(b, &QPushButton::clicked, this, [this] { bilesenler::arkada(kaydet(), this); });
    sh->addWidget(b);
  }
  if (!mesaj_.isEmpty()) {
    auto *m = hdYazi(mesaj_, Rol::ikincil, QStringLiteral("font-size:12px;"), son);
    m->setObjectName(QStringLiteral("mesaj"));
    sh->addWidget(m);
  }
  duzen_->addWidget(son);
  // After a change of period the box may no longer exist, and the focus is then not restored. The
  // cursor is limited to the text length because the new text can be shorter than the old one.
  if (!odakAdi.isEmpty())
    if (auto *le = findChild<QLineEdit *>(odakAdi)) {
      le->setFocus();
      le->setCursorPosition(std::min(imlec, static_cast<int>(le->text().size())));
    }
  Q_EMIT cizildi();
}

}  // namespace muhasebe
