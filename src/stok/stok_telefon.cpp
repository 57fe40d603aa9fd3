/*
 * Takes goods-receipt text, previews the lines parsed from it, saves it as a record, and shows the
 * records as cards where lines are matched, corrected and booked into stock. StokTelefonKaydi
 * holds the list and builds new cards after each successful load; a card reaches it through two
 * callbacks, one to reload and one to show a message. Within a card an edit goes to the backend,
 * and the record in the answer replaces the old one before ciz() redraws. The free functions judge
 * from a line's data whether it enters stock, stays a note or waits.
 */
#include "stok/stok_telefon.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/duz_yazi.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "ortak/ogeler/rol.h"
#include "ortak/ogeler/rozet.h"
#include "ortak/stok/stok_ogeleri.h"
#include "ortak/stok/stok_ortak.h"
#include "stok/stok_arka.h"
#include "stok/telefon_kalem.h"
#include "stok/telefon_ortak.h"
#include "tema/tema.h"
#include "zemvar/deger.h"
#include "zemvar/para.h"

namespace {

QLabel *telYazi(const QString &m, ogeler::Rol r, const QString &olcu, QWidget *ust) {
  return ogeler::duzYazi(m, ust, r, olcu, false);
}

// The widget owns its effect and deletes the earlier one when a new one is set, so repeated calls
// from redraws do not pile up.
void telSaydam(QWidget *w, double oran) {
  auto *e = new QGraphicsOpacityEffect(w);
  e->setOpacity(oran);
  w->setGraphicsEffect(e);
}

// A text box of three to six lines.
void telMetinKutusu(QPlainTextEdit *k, const QString &ipucu) {
  k->setPlaceholderText(ipucu);
  k->setTabChangesFocus(true);
  // As high as its lines, from three to six; more scroll.
  auto boyla = [k] {
    const int satir = k->fontMetrics().lineSpacing();
    // A plain text document reports its height in lines, not pixels, so it can be clamped
    // directly: 1 line gives 3, 4 stay 4, and 9 give 6.
    const int n = std::clamp(int(k->document()->size().height()), 3, 6);
    k->setFixedHeight(satir * n + 14);
  };
  k->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  boyla();
  // The box is also the context object, so the connection ends with it and the captured pointer is
  // not used afterwards.
  QObject::connect(k, &QPlainTextEdit::textChanged, k, boyla);
  ogeler::rol(k, ogeler::Rol::koyuCerceveliGirdi,
              QStringLiteral("QPlainTextEdit{border-radius:4px;padding:2px 4px;}"));
}

// Tells the statuses that add goods to stock from those that do not; satirSonucu() uses it for
// processed lines and satirYap() for the missing-amount warning.
bool telDurumGirer(const QString &durum) {
  return durum == QLatin1String("geldi") || durum == QLatin1String("fazla");
}

// Width kept free at the end of the header and of processed lines, equal to the delete button's,
// so the columns line up.
constexpr int kSilSutunu = 32;
// Stretch factors of the six columns, used by the header and by the rows. A column added to one
// must be added to the other and here.
const int kSutunlar[] = {3, 3, 2, 2, 2, 3};

}  // namespace

namespace stok_telefon {

// The order of checks matters. A processed line is settled, so it is answered first and never
// waits. Among the others the first gap found is the one reported: a line with neither item nor
// status asks for the item. "eksik" and "yanlis" return before the amount check because they add
// nothing to stock and need no amount. A matched "geldi" line without an amount counts as 0 and
// waits for "miktar yazın".
SatirSonucu satirSonucu(const stok_arka::TelefonSatiri &satir) {
  if (satir.islendi)
    return {telDurumGirer(satir.durum) ? QStringLiteral("giris") : QStringLiteral("not"), QString()};
  if (!satir.eslesti) return {QStringLiteral("bekler"), QStringLiteral("kalem seçin")};
  if (satir.durum == QLatin1String("bilinmiyor"))
    return {QStringLiteral("bekler"), QStringLiteral("durum seçin")};
  if (satir.durum == QLatin1String("eksik") || satir.durum == QLatin1String("yanlis"))
    return {QStringLiteral("not"), {}};
  if (satir.miktar.value_or(0) <= 0) return {QStringLiteral("bekler"), QStringLiteral("miktar yazın")};
  return {QStringLiteral("giris"), QString()};
}
SatirSonucu satirSonucu(const Json &satir) { return satirSonucu(stok_arka::telefonSatiri(satir)); }

// Converts the spoken amount into the item's stock unit. 250 gr for an item kept in kg gives 250 ×
// 0.001 = 0.25, and 2 lt for one kept in ml gives 2000. Unit pairs not listed here keep a factor
// of 1, so 2 kasa count as 2. A missing or zero amount gives no value.
std::optional<double> stogaGirecek(const stok_arka::TelefonSatiri &satir) {
  if (!satir.miktar || *satir.miktar == 0) return std::nullopt;
  const QString &birim = satir.birim, &stokBirim = satir.stokBirim;
  double birimCarpani = 1;
  if (birim == QLatin1String("gr") && stokBirim == QLatin1String("kg"))
    birimCarpani = 0.001;
  else if (birim == QLatin1String("kg") && stokBirim == QLatin1String("gr"))
    birimCarpani = 1000;
  else if (birim == QLatin1String("ml") && stokBirim == QLatin1String("lt"))
    birimCarpani = 0.001;
  else if (birim == QLatin1String("lt") && stokBirim == QLatin1String("ml"))
    birimCarpani = 1000;
  double koli = 1;
  // 3 koli with a koliIci of 12 come to 36; when koliIci is missing the factor stays 1 and they
  // count as 3.
  if (birim == QLatin1String("koli") && satir.koliIci) koli = *satir.koliIci;
  return para::yuvarla(*satir.miktar * birimCarpani * koli, 3);
}
std::optional<double> stogaGirecek(const Json &satir) {
  return stogaGirecek(stok_arka::telefonSatiri(satir));
}

// A processed line shows the amount stored with it in eklenen, not a new calculation, since its
// figures are settled. For a pending line the amount is worked out by stogaGirecek(), and the
// fallback of 0 is not reached there, because "giris" already requires an amount above zero.
QString sonucMetni(const stok_arka::TelefonSatiri &satir) {
  if (satir.islendi) {
    QString m = QStringLiteral("✓ işlendi");
    if (satir.eklenen)
      m += QStringLiteral(" (+") + sayiYaz(satir.eklenen) + QLatin1Char(' ') + satir.stokBirim +
           QLatin1Char(')');
    return m;
  }
  const SatirSonucu s = satirSonucu(satir);
  if (s.tur == QLatin1String("giris"))
    return QStringLiteral("stoğa +") + stok_ortak::trSayi(stogaGirecek(satir).value_or(0)) +
           QLatin1Char(' ') + satir.stokBirim;
  if (s.tur == QLatin1String("not")) return QStringLiteral("stoğa girmez, raporda");
  return QStringLiteral("bekler: ") + s.neden;
}
QString sonucMetni(const Json &satir) { return sonucMetni(stok_arka::telefonSatiri(satir)); }

// Builds one sentence from the counts: an islenen of "3" with a kalan of 2 reads as 3 lines
// processed and 2 waiting. The "kırmızılar" it mentions are the lines satirYap() draws in the
// error role.
QString islemeMesaji(const stok_arka::IslemeSonucu &sonuc) {
  QString m = sonuc.islenen + QStringLiteral(" satır işlendi");
  if (sonuc.kalan > 0)
    m += QStringLiteral(", ") + sonuc.kalanYazisi + QStringLiteral(" satır bekliyor (kırmızılar)");
  m += QLatin1Char('.');
  if (sonuc.siparisTeslim)
    m += QStringLiteral(" Satın alma siparişinin hepsi geldi: teslim alındı, tedarikçiye gider yazıldı.");
  return m;
}
QString islemeMesaji(const Json &cevap) { return islemeMesaji(stok_arka::islemeSonucu(cevap)); }

// The order is also the order in the unit combo box, where satirYap() puts one extra entry in
// front, so a unit's combo index is its index here plus one.
const QStringList &birimler() {
  static const QStringList l = {QStringLiteral("adet"), QStringLiteral("kg"),   QStringLiteral("gr"),
                                QStringLiteral("lt"),   QStringLiteral("ml"),   QStringLiteral("paket"),
                                QStringLiteral("kasa"), QStringLiteral("koli"), QStringLiteral("porsiyon")};
  return l;
}

QString siparisMetni(const Json &siparis) {
  const stok_arka::SatinAlmaSecenegi s = stok_arka::satinAlmaSecenegi(siparis);
  return s.cariAd + QStringLiteral(" · ") + stok_ortak::gunSaat(s.olusturma) + QStringLiteral(" (#") +
         s.idYazisi + QLatin1Char(')');
}

// Offers the orders that were sent, plus the one already linked whatever its status; without that
// exception the card could not show its own link once the order moved on. The null check keeps an
// unlinked record from matching an order whose id is null.
QList<Json> secilebilirSiparisler(const QList<Json> &siparisler, const Json &kayit) {
  const Json bagli = stok_arka::telefonKaydi(kayit).bagli;
  QList<Json> l;
  for (const Json &s : siparisler) {
    const stok_arka::SatinAlmaSecenegi o = stok_arka::satinAlmaSecenegi(s);
    if (o.durum == QLatin1String("gonderildi") || (!bagli.is_null() && o.id == bagli)) l << s;
  }
  return l;
}

// ---------------------------------------------------------------- KayitKarti

KayitKarti::KayitKarti(QString kod, Json kayit, QList<Json> siparisler, std::function<void()> yenile,
                       Mesaj mesaj, QWidget *ust)
    : QWidget(ust),
      kod_(std::move(kod)),
      kayit_(std::move(kayit)),
      siparisler_(std::move(siparisler)),
      yenile_(std::move(yenile)),
      mesaj_(std::move(mesaj)) {
  setObjectName(QStringLiteral("kayitKarti"));
  // The parsed form of kayit_. The two must change together, which is the job of kayitAyarla().
  kayitK_ = stok_arka::telefonKaydi(kayit_);
  // Kept apart from the record because the edit box, made on first use, is filled from this text
  // and not from a later answer.
  ilkMetin_ = kayitK_.metin;
  auto *dis = new QVBoxLayout(this);
  dis->setContentsMargins(0, 0, 0, 0);
  govde_ = new QWidget;
  icerik_ = new QVBoxLayout(govde_);
  icerik_->setContentsMargins(0, 0, 0, 0);
  icerik_->setSpacing(8);
  dis->addWidget(new stok_ortak::SKart(govde_, QMargins(14, 12, 14, 12), this));

  // The record's text and its editing: kept across answers.
  metinEtiketi_ = telYazi(QString(), ogeler::Rol::metin, QStringLiteral("font-size:13px;"), govde_);
  metinEtiketi_->setWordWrap(true);
  ogeler::rol(metinEtiketi_, ogeler::Rol::acikKutu,
              QStringLiteral("QLabel{border-radius:4px;padding:6px 8px;}"));
  duzelt_ = stok_ortak::baglanti(
      QStringLiteral("yazıyı düzelt"), [this] { duzenle(true); }, 12, std::nullopt, govde_);
  yenidenCoz_ = stok_ortak::kucukDugme(
      QStringLiteral("Yeniden çöz"), [this] { bilesenler::arkada(yenidenCoz(), this); }, true, std::nullopt,
      govde_);
  vazgec_ = stok_ortak::baglanti(
      QStringLiteral("Vazgeç"),
      [this] {
        // Cancelling drops what was typed and puts back the text of the current record, so the
        // next opening starts from there.
        if (metin_) metin_->setPlainText(kayitK_.metin);
        duzenle(false);
      },
      14, ogeler::Rol::ikincil, govde_);

  satirEkle_ = stok_ortak::kucukDugme(
      QStringLiteral("+ Satır"),
      [this] {
        // Leaving sira unset is what makes this a new line; degistir() tells an addition from an
        // edit by it.
        stok_arka::SatirDegisikligi d;
        d.durum = QStringLiteral("geldi");
        bilesenler::arkada(degistir(std::move(d)), this);
      },
      false, std::nullopt, govde_);
  isle_ = stok_ortak::kucukDugme(
      QStringLiteral("İşle (stoğa geçir)"), [this] { bilesenler::arkada(isle(), this); }, true,
      ogeler::Rol::basariDugmesi, govde_);
  sil_ = stok_ortak::baglanti(
      QStringLiteral("Kaydı sil"), [this] { bilesenler::arkada(sil(), this); }, 13, ogeler::Rol::hata,
      govde_);
  // Must stay last: ciz() moves and shows the controls created above.
  ciz();
}

KalemSec *KayitKarti::kalemSecici(int sira) const { return seciciler_.value(sira); }

// Generates the lookups that find a row's control by line number, returning null for a number not
// drawn. The rows are made anew by each ciz(), so a returned pointer is good only until the next
// redraw.
#define KART_SATIR_PARCASI(ad, tur, uye) \
  tur KayitKarti::ad(int sira) const {   \
    for (const Satir &s : satirlar_)     \
      if (s.sira == sira) return s.uye;  \
    return nullptr;                      \
  }
KART_SATIR_PARCASI(miktarKutusu, MiktarKutusu *, miktar)
KART_SATIR_PARCASI(birimSecimi, QComboBox *, birim)
KART_SATIR_PARCASI(durumSecimi, QComboBox *, durum)
KART_SATIR_PARCASI(sonucEtiketi, QLabel *, sonuc)
KART_SATIR_PARCASI(satirSilDugmesi, QToolButton *, sil)
#undef KART_SATIR_PARCASI

QStringList KayitKarti::rozetler() const {
  QStringList l;
  for (QWidget *w : rozetler_)
    if (auto *r = qobject_cast<QLabel *>(w)) l << r->text();
  return l;
}

// The edit box is created on first opening and afterwards only hidden, so ciz() has to allow for
// it being null until then.
void KayitKarti::duzenle(bool acik) {
  if (acik && !metin_) {
    // Filled once, from the record the card was first given.
    metin_ = new QPlainTextEdit(govde_);
    metin_->setObjectName(QStringLiteral("kayitMetni"));
    telMetinKutusu(metin_, QString());
    metin_->setPlainText(ilkMetin_);
  }
  // Set before ciz(), which chooses between the label and the edit box by this flag.
  duzenleniyor_ = acik;
  ciz();
  // Follows ciz(), which has put the box into the layout and shown it.
  if (acik) metin_->setFocus();
}

// Single place where a backend answer enters the card: raw and parsed record are replaced together
// and the card is redrawn. With `say` the counter in the amount boxes' object names rises as well,
// marking that the lines may have changed.
void KayitKarti::kayitAyarla(Json kayit, bool say) {
  kayit_ = std::move(kayit);
  kayitK_ = stok_arka::telefonKaydi(kayit_);
  if (say) ++sayac_;
  ciz();
}

// Wraps a backend call so that a failure becomes an empty result plus a message, and callers need
// no try block of their own. An empty optional therefore means that the user has already been
// told.
template <typename T>
QCoro::Task<std::optional<T>> KayitKarti::cagir(QCoro::Task<T> cagri) {
  // Copied into the coroutine frame because the card may be deleted during the wait, and the
  // failure should still reach the list.
  const Mesaj mesaj = mesaj_;
  try {
    co_return co_await std::move(cagri);
  } catch (...) {
    // The list screen shows it; the caller changes nothing.
    if (mesaj) mesaj(stok_ortak::stokHata(std::current_exception()), true);
  }
  co_return std::nullopt;
}

// Sends one change to a line, or adds a line when sira is unset. An answer that holds a record
// replaces the whole card content; otherwise the redraw puts the controls back to the stored
// values, so a combo box does not go on showing a choice that was not accepted.
QCoro::Task<> KayitKarti::degistir(stok_arka::SatirDegisikligi degisiklik) {
  QPointer<KayitKarti> ben(this);
  const bool yeniSatir = !degisiklik.sira;
  if (yeniSatir) {
    // Off until the answer: a double press adds one line.
    if (satirEkleniyor_) co_return;
    satirEkleniyor_ = true;
    satirEkle_->setEnabled(false);
  }
  const std::optional<Json> c = co_await cagir(stok_arka::telefonSatirDuzelt(kod_, kayitK_.id, degisiklik));
  if (!ben) co_return;
  // Cleared before the redraw, because ciz() sets the add button's state from this flag.
  if (yeniSatir) ben->satirEkleniyor_ = false;
  if (c && c->is_object())
    ben->kayitAyarla(*c, true);
  else
    ben->ciz();
}

// Books the card's lines into stock, one request at a time: the flag stops a second press while
// the first is under way, and a redraw in between keeps the button disabled through it.
QCoro::Task<> KayitKarti::isle() {
  if (isleniyor_) co_return;
  QPointer<KayitKarti> ben(this);
  isleniyor_ = true;
  isle_->setEnabled(false);
  const std::optional<stok_arka::IslemeSonucu> c = co_await cagir(stok_arka::telefonIsle(kod_, kayitK_.id));
  if (!ben) co_return;
  ben->isleniyor_ = false;
  // Covers a failed call, already reported by cagir(), and an answer without harita. The record
  // stays as it is, and the redraw enables the button again.
  if (!c || !c->harita) {
    ben->ciz();
    co_return;
  }
  // An answer can lack the record; the current one is then drawn again, which also refreshes the
  // button.
  ben->kayitAyarla(c->kayit.is_object() ? c->kayit : ben->kayit_, true);
  if (ben->mesaj_) ben->mesaj_(islemeMesaji(*c), false);
  // Only when nothing is left waiting does the list reload, since that replaces the cards. With
  // lines still pending this card stays, so the user can go on correcting them. It comes last
  // because the reload can remove this card.
  if (c->kalan == 0 && ben->yenile_) ben->yenile_();
}

// Asks first, then deletes. The card may disappear while the question is open, hence the check
// before any member is used.
QCoro::Task<> KayitKarti::sil() {
  QPointer<KayitKarti> ben(this);
  const QString soru = QStringLiteral("Bu telefon kaydı silinsin mi? (Stoğa geçmiş satırlar geri alınmaz.)");
  const bool evet = co_await bilesenler::onayIste(this, soru, QStringLiteral("Sil"), true);
  if (!ben || !evet) co_return;
  // Copied before the wait: once the record is deleted the list must reload even if this card has
  // gone meanwhile. The code after the wait therefore uses locals only.
  const std::function<void()> yenile = yenile_;
  const std::optional<bool> c = co_await cagir(silCagrisi(kod_, kayitK_.id));
  if (c && yenile) yenile();
}

// Gives the delete call a result, because cagir() returns an optional of the call's type and there
// is no optional of void. The value is always true; failure shows as an exception.
QCoro::Task<bool> KayitKarti::silCagrisi(QString kod, Json kayit) {
  co_await stok_arka::telefonKaydiSil(std::move(kod), std::move(kayit));
  co_return true;
}

// Does nothing until the edit box has been opened once, as there is no edited text before that. On
// failure editing stays open and the typed text is kept.
QCoro::Task<> KayitKarti::yenidenCoz() {
  if (!metin_) co_return;
  QPointer<KayitKarti> ben(this);
  const std::optional<Json> c =
      co_await cagir(stok_arka::telefonYenidenCoz(kod_, kayitK_.id, metin_->toPlainText()));
  if (!ben || !c || !c->is_object()) co_return;
  ben->duzenleniyor_ = false;
  ben->kayitAyarla(*c, true);
}

// Links the record to a purchase order, or removes the link when given a null value. The counter
// is left alone here, so the amount boxes keep their names.
QCoro::Task<> KayitKarti::bagla(Json satinAlma) {
  QPointer<KayitKarti> ben(this);
  const std::optional<Json> c =
      co_await cagir(stok_arka::telefonKaydiBagla(kod_, kayitK_.id, std::move(satinAlma)));
  if (!ben) co_return;
  if (c && c->is_object())
    ben->kayitAyarla(*c, false);
  else
    ben->ciz();  // the choice goes back to the linked order
}

// Redraws the whole card from kayitK_. Long-lived controls and item pickers are first moved out to
// govde_, the layout is emptied, and then header, text, lines and bottom row are built again with
// those controls put back in place.
void KayitKarti::ciz() {
  const bool islendi = kayitK_.durum == QLatin1String("islendi");
  if (islendi)
    telSaydam(govde_, 0.75);
  else
    govde_->setGraphicsEffect(nullptr);

  // Take the persistent parts out before the rest is drawn anew.
  const QList<QWidget *> kalici = {metinEtiketi_, duzelt_, yenidenCoz_, vazgec_,
                                   satirEkle_,    isle_,   sil_,        metin_};
  // Several of these sit in rows that are about to be destroyed and would be deleted along with
  // them. Changing a widget's parent also hides it, which is why the parts below call show()
  // explicitly.
  for (QWidget *w : kalici)
    if (w) {
      icerik_->removeWidget(w);
      w->setParent(govde_);
    }
  // Having govde_ as parent also serves as a mark: satirYap() moves the pickers it still needs
  // into their rows, and those left here afterwards belong to lines that are gone.
  for (KalemSec *s : std::as_const(seciciler_)) s->setParent(govde_);
  bilesenler::duzeniBosalt(icerik_);
  // Both lists point to widgets of the previous drawing, so they must not outlive it.
  rozetler_.clear();
  satirlar_.clear();

  const QList<stok_arka::TelefonSatiri> &satirlar = kayitK_.satirlar;
  // Processed lines count for neither number. Of 5 lines with 2 processed and 1 of the rest
  // unmatched, islenmemis is 3 and eslesmemis is 1, so the badge reports one line and the process
  // button is shown.
  int islenmemis = 0, eslesmemis = 0;
  for (const stok_arka::TelefonSatiri &s : satirlar) {
    if (s.islendi) continue;
    ++islenmemis;
    if (!s.eslesti) ++eslesmemis;
  }

  // 1. The header.
  auto *bas = new QWidget(govde_);
  auto *bh = new QHBoxLayout(bas);
  bh->setContentsMargins(0, 0, 0, 0);
  bh->setSpacing(8);
  bh->addWidget(telYazi(stok_ortak::gunSaat(kayitK_.zaman), ogeler::Rol::metin,
                        QStringLiteral("font-size:14px;font-weight:700;"), bas));
  const bool telefondan = kayitK_.kaynak == QLatin1String("telefon");
  rozetler_ << new ogeler::Rozet(telefondan ? QStringLiteral("📱 telefondan") : QStringLiteral("💻 webden"),
                                 ogeler::Rol::zeminOrtaHap, true, bas);
  if (islendi)
    rozetler_ << new ogeler::Rozet(QStringLiteral("İşlendi"), ogeler::Rol::basariHap, true, bas);
  else if (eslesmemis > 0)
    rozetler_ << new ogeler::Rozet(QString::number(eslesmemis) + QStringLiteral(" satır eşleşmedi"),
                                   ogeler::Rol::koyuHataKutusu, true, bas);
  for (QWidget *r : std::as_const(rozetler_)) bh->addWidget(r);
  bh->addStretch();
  bh->addWidget(
      telYazi(QStringLiteral("Satın alma: "), ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"), bas));
  siparis_ = new QComboBox(bas);
  siparis_->setObjectName(QStringLiteral("siparisSecimi"));
  // This entry carries no data. Choosing it yields an invalid variant, which the handler turns
  // into a null link.
  siparis_->addItem(QStringLiteral("bağlı değil"));
  for (const Json &s : secilebilirSiparisler(siparisler_, kayit_))
    siparis_->addItem(siparisMetni(s), QVariant::fromValue(stok_arka::satinAlmaSecenegi(s).no));
  const std::optional<qint64> bagli = kayitK_.bagliNo;
  // findData() gives -1 when the linked order is not among the choices, for example after the
  // order list could not be read; the selection then falls back to the first entry.
  siparis_->setCurrentIndex(bagli ? std::max(0, siparis_->findData(QVariant::fromValue(*bagli))) : 0);
  // Reacts to `activated`, which fires for a user's choice and not for setCurrentIndex(), so
  // redrawing does not send a request.
  connect(siparis_, &QComboBox::activated, this, [this](int i) {
    const QVariant v = siparis_->itemData(i);
    bilesenler::arkada(bagla(v.isValid() ? Json(v.toLongLong()) : Json(nullptr)), this);
  });
  bh->addWidget(siparis_);
  icerik_->addWidget(bas);

  // 2. The text.
  if (!duzenleniyor_) {
    metinEtiketi_->setText(QStringLiteral("“") + kayitK_.metin + QStringLiteral("”"));
    icerik_->addWidget(metinEtiketi_);
    icerik_->addWidget(duzelt_, 0, Qt::AlignLeft);
    metinEtiketi_->show();
    duzelt_->show();
    yenidenCoz_->hide();
    vazgec_->hide();
    if (metin_) metin_->hide();
  } else {
    metinEtiketi_->hide();
    duzelt_->hide();
    // The box exists here, because only duzenle() turns editing on and it creates the box first.
    icerik_->addWidget(metin_);
    auto *dz = new QWidget(govde_);
    auto *dh = new QHBoxLayout(dz);
    dh->setContentsMargins(0, 0, 0, 0);
    yenidenCoz_->setParent(dz);
    vazgec_->setParent(dz);
    dh->addWidget(yenidenCoz_);
    dh->addWidget(vazgec_);
    dh->addWidget(telYazi(QStringLiteral("İşlenmiş satırlar kalır, diğerleri yazıdan yeniden çıkar."),
                          ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"), dz));
    dh->addStretch();
    icerik_->addWidget(dz);
    metin_->show();
    yenidenCoz_->show();
    vazgec_->show();
  }

  // 3. The lines.
  satirsiz_ = nullptr;
  if (!satirlar.isEmpty()) {
    icerik_->addWidget(satirTablosu(govde_));
  } else {
    satirsiz_ =
        telYazi(QStringLiteral("Satır çıkmadı; yazıyı düzeltip “Yeniden çöz” deyin ya da satır ekleyin."),
                ogeler::Rol::ikincil, QStringLiteral("font-size:13px;"), govde_);
    satirsiz_->setWordWrap(true);
    icerik_->addWidget(satirsiz_);
  }
  // Pickers of lines no longer there go.
  for (auto it = seciciler_.begin(); it != seciciler_.end();) {
    // Still under govde_, so no row claimed this picker. It is hidden at once since deleteLater()
    // waits for the event loop, and erase() supplies the next iterator.
    if (it.value()->parentWidget() == govde_) {
      it.value()->hide();
      it.value()->deleteLater();
      it = seciciler_.erase(it);
    } else {
      ++it;
    }
  }

  // 4. The bottom row.
  auto *alt = new QWidget(govde_);
  auto *ah = new QHBoxLayout(alt);
  ah->setContentsMargins(0, 0, 0, 0);
  satirEkle_->setParent(alt);
  isle_->setParent(alt);
  sil_->setParent(alt);
  ah->addWidget(satirEkle_);
  ah->addWidget(isle_);
  ah->addStretch();
  ah->addWidget(sil_);
  // Taken from the flags and not simply enabled, because another line's answer can cause a redraw
  // while an add or process request is still running.
  satirEkle_->setEnabled(!satirEkleniyor_);
  isle_->setEnabled(!isleniyor_);
  satirEkle_->show();
  // With no unprocessed lines there is nothing to book, so the button is hidden.
  isle_->setVisible(islenmemis > 0);
  sil_->show();
  icerik_->addWidget(alt);
}

QWidget *KayitKarti::satirTablosu(QWidget *ust) {
  auto *t = new QWidget(ust);
  auto *ty = new QVBoxLayout(t);
  ty->setContentsMargins(0, 0, 0, 0);
  ty->setSpacing(0);
  auto *bas = new QWidget(t);
  auto *bh = new QHBoxLayout(bas);
  bh->setContentsMargins(0, 2, 0, 4);
  const QStringList basliklar = {QStringLiteral("Söylenen"), QStringLiteral("Stok kalemi"),
                                 QStringLiteral("Miktar"),   QStringLiteral("Birim"),
                                 QStringLiteral("Durum"),    QStringLiteral("Sonuç")};
  for (int i = 0; i < basliklar.size(); ++i) {
    QLabel *l = telYazi(basliklar[i], ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"), bas);
    // Ignoring the text's own width leaves the sizes to the stretch factors. They add up to 15, so
    // the first column gets 3/15, a fifth of the width left after spacing and the delete column.
    l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    bh->addWidget(l, kSutunlar[i]);
  }
  bh->addSpacing(kSilSutunu);
  ty->addWidget(bas);
  for (const stok_arka::TelefonSatiri &s : kayitK_.satirlar) ty->addWidget(satirYap(s, t));
  return t;
}

// Builds one line's row and records its controls in satirlar_. The handlers capture the line
// number and send a change holding just the edited field; the row is not altered on the spot but
// redrawn from the answer. Processed lines have their amount, unit and status locked and get no
// delete button.
QWidget *KayitKarti::satirYap(const stok_arka::TelefonSatiri &satir, QWidget *ust) {
  const int sira = satir.sira;
  const bool islendi = satir.islendi;
  const QString durum = satir.durum;
  auto *w = new QWidget(ust);
  w->setObjectName(QStringLiteral("telefonSatiri"));
  ogeler::rol(w, ogeler::Rol::ustCizgi);
  w->setAttribute(Qt::WA_StyledBackground);
  if (islendi) telSaydam(w, 0.6);
  auto *h = new QHBoxLayout(w);
  h->setContentsMargins(0, 4, 0, 4);
  h->setSpacing(6);
  Satir s;
  s.sira = sira;
  s.satir = w;
  QList<QWidget *> hucreler;

  QString soylenen = satir.metin;
  // Falls back from the spoken text to the name and then to a dash, so the cell is not left blank.
  if (soylenen.isEmpty()) soylenen = satir.ad;
  if (soylenen.isEmpty()) soylenen = QStringLiteral("—");
  QLabel *soz = telYazi(soylenen, ogeler::Rol::ikincil, QStringLiteral("font-size:13px;"), w);
  soz->setWordWrap(true);
  hucreler << soz;

  // A picker is kept per line number and reused across redraws, so it is refreshed with the new
  // line data instead of being created again. Its callback holds only the number, which stays
  // right when the rest of the line changes.
  KalemSec *secici = seciciler_.value(sira);
  if (secici) {
    secici->setParent(w);
    secici->ayarla(satir);
  } else {
    secici = new KalemSec(
        kod_, satir,
        [this, sira](qint64 id) {
          stok_arka::SatirDegisikligi d;
          d.sira = sira;
          d.stok = id;
          bilesenler::arkada(degistir(std::move(d)), this);
        },
        w);
    seciciler_.insert(sira, secici);
  }
  secici->show();
  hucreler << secici;

  const std::optional<double> miktar = satir.miktar;
  // Warns only where the amount is needed: "geldi" without one is marked, "eksik" without one is
  // not.
  const bool uyari = (!miktar || *miktar == 0) && telDurumGirer(durum);
  // Shown with a decimal comma, so "2.5" appears as "2,5".
  QString miktarMetni = satir.miktarYazisi;
  miktarMetni.replace(QLatin1Char('.'), QLatin1Char(','));
  s.miktar = new MiktarKutusu(
      miktarMetni, uyari, islendi,
      [this, sira, miktar](std::optional<double> yeni) {
        // Unreadable input and an unchanged amount send nothing. The comparison uses the amount of
        // this drawing, which holds because the box is made anew with each redraw.
        if (!yeni || (miktar && *miktar == *yeni)) return;
        stok_arka::SatirDegisikligi d;
        d.sira = sira;
        d.miktar = *yeni;
        bilesenler::arkada(degistir(std::move(d)), this);
      },
      w);
  s.miktar->setObjectName(QStringLiteral("m%1-%2").arg(sayac_).arg(sira));
  hucreler << s.miktar;

  s.birim = new QComboBox(w);
  s.birim->setObjectName(QStringLiteral("birimSecimi"));
  const QString stokBirim = satir.stokBirim;
  // Stands for no spoken unit and shows the item's stock unit in brackets as a hint; its data is
  // empty, so choosing it clears the line's unit.
  s.birim->addItem(
      stokBirim.isEmpty() ? QStringLiteral("—") : QStringLiteral("(") + stokBirim + QLatin1Char(')'),
      QString());
  for (const QString &b : birimler()) s.birim->addItem(b, b);
  // indexOf() gives -1 for a unit not in the list, and adding 1 turns that into the bracketed
  // first entry. "kg" has index 1 and so selects entry 2.
  s.birim->setCurrentIndex(int(birimler().indexOf(satir.birim)) + 1);
  s.birim->setEnabled(!islendi);
  connect(s.birim, &QComboBox::activated, this, [this, sira, b = s.birim](int i) {
    stok_arka::SatirDegisikligi d;
    d.sira = sira;
    d.birim = b->itemData(i).toString();
    bilesenler::arkada(degistir(std::move(d)), this);
  });
  hucreler << s.birim;

  s.durum = new QComboBox(w);
  s.durum->setObjectName(QStringLiteral("durumSecimi"));
  for (const QString &d : durumlar()) s.durum->addItem(etiketMetni(d), d);
  // A status outside the known list is displayed as "bilinmiyor", which keeps the combo box from
  // having no selection.
  const qsizetype di = durumlar().indexOf(durum);
  const QString gosterilen = di >= 0 ? durum : QStringLiteral("bilinmiyor");
  s.durum->setCurrentIndex(int(durumlar().indexOf(gosterilen)));
  ogeler::rol(s.durum, durumRolu(gosterilen),
              QStringLiteral("QComboBox{font-size:13px;border:none;border-radius:4px;padding:2px 6px;}"));
  s.durum->setEnabled(!islendi);
  connect(s.durum, &QComboBox::activated, this, [this, sira, d = s.durum](int i) {
    stok_arka::SatirDegisikligi c;
    c.sira = sira;
    c.durum = d->itemData(i).toString();
    bilesenler::arkada(degistir(std::move(c)), this);
  });
  hucreler << s.durum;

  const SatirSonucu sonuc = satirSonucu(satir);
  // Starting role for entering lines and for processed ones, whatever their status. Pending notes
  // turn to the warning role and waiting lines to the error role in heavier type.
  ogeler::Rol rol = ogeler::Rol::basariKoyu;
  QString olcu = QStringLiteral("font-size:12px;");
  if (!islendi && sonuc.tur == QLatin1String("not")) rol = ogeler::Rol::uyari;
  if (!islendi && sonuc.tur == QLatin1String("bekler")) {
    rol = ogeler::Rol::hataKoyu;
    olcu += QStringLiteral("font-weight:500;");
  }
  s.sonuc = telYazi(sonucMetni(satir), rol, olcu, w);
  s.sonuc->setObjectName(QStringLiteral("sonuc"));
  s.sonuc->setWordWrap(true);
  hucreler << s.sonuc;

  for (int i = 0; i < hucreler.size(); ++i) {
    // Same horizontal rule as the header cells, so content cannot push a column out of line; the
    // vertical policy of each cell is kept.
    hucreler[i]->setSizePolicy(QSizePolicy::Ignored, hucreler[i]->sizePolicy().verticalPolicy());
    h->addWidget(hucreler[i], kSutunlar[i], i == 1 ? Qt::AlignTop : Qt::Alignment());
  }
  if (!islendi) {
    s.sil = new QToolButton(w);
    s.sil->setText(QStringLiteral("✕"));
    s.sil->setToolTip(QStringLiteral("Satırı sil"));
    s.sil->setFixedWidth(kSilSutunu);
    ogeler::rol(s.sil, ogeler::Rol::sonukBaglanti, QStringLiteral("font-size:12px;"));
    connect(s.sil, &QToolButton::clicked, this, [this, sira] {
      stok_arka::SatirDegisikligi d;
      d.sira = sira;
      d.sil = true;
      bilesenler::arkada(degistir(std::move(d)), this);
    });
    h->addWidget(s.sil);
  } else {
    h->addSpacing(kSilSutunu);
  }
  satirlar_ << s;
  return w;
}

}  // namespace stok_telefon

// ---------------------------------------------------------------- StokTelefonKaydi

StokTelefonKaydi::StokTelefonKaydi(QString kod, QWidget *ust) : QWidget(ust), kod_(std::move(kod)) {
  setObjectName(QStringLiteral("stokTelefonKaydi"));
  auto *y = new QVBoxLayout(this);
  y->setContentsMargins(0, 0, 0, 0);
  y->setSpacing(10);
  mesajYeri_ = new QVBoxLayout;
  y->addLayout(mesajYeri_);

  // The new receipt text.
  auto *yeni = new QWidget;
  auto *yy = new QVBoxLayout(yeni);
  yy->setContentsMargins(0, 0, 0, 0);
  yy->setSpacing(8);
  yy->addWidget(telYazi(QStringLiteral("Yeni telefon kaydı"), ogeler::Rol::metin,
                        QStringLiteral("font-size:14px;font-weight:700;"), yeni));
  metin_ = new QPlainTextEdit(yeni);
  metin_->setObjectName(QStringLiteral("yeniKayitMetni"));
  telMetinKutusu(metin_, QStringLiteral("Ör. 10 kilo domates geldi, 2 kasa elma eksik, 1 koli süt fazla, "
                                        "patatesler yanlış geldi"));
  // An edit makes the shown preview outdated, so it is dropped at once. The version number lets
  // coz() recognise an answer to a request sent before the edit.
  connect(metin_, &QPlainTextEdit::textChanged, this, [this] {
    ++metinSurumu_;
    if (onizleme_) {
      onizleme_.reset();
      onizlemeCiz();
    }
    dugmeleriAyarla();
  });
  yy->addWidget(metin_);
  auto *dh = new QHBoxLayout;
  coz_ = stok_ortak::kucukDugme(
      QStringLiteral("Çöz (önizle)"), [this] { bilesenler::arkada(coz(), this); }, false, std::nullopt, yeni);
  kaydet_ = stok_ortak::kucukDugme(
      QStringLiteral("Kaydet"), [this] { bilesenler::arkada(kaydet(), this); }, true, std::nullopt, yeni);
  dh->addWidget(coz_);
  dh->addWidget(kaydet_);
  dh->addStretch();
  yy->addLayout(dh);
  onizlemeKutusu_ = new QWidget(yeni);
  onizlemeYeri_ = new QVBoxLayout(onizlemeKutusu_);
  onizlemeYeri_->setContentsMargins(0, 0, 0, 0);
  onizlemeYeri_->setSpacing(4);
  yy->addWidget(onizlemeKutusu_);
  y->addWidget(new stok_ortak::SKart(yeni, QMargins(14, 12, 14, 12), this));

  auto *bh = new QHBoxLayout;
  bh->addWidget(telYazi(QStringLiteral("Bekleyen kayıtlar"), ogeler::Rol::metin,
                        QStringLiteral("font-size:14px;font-weight:700;"), this));
  bh->addStretch();
  hepsi_ = new QCheckBox(QStringLiteral("son 30 günün işlenenleri de"), this);
  ogeler::rol(hepsi_, ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"));
  connect(hepsi_, &QCheckBox::toggled, this, [this](bool a) {
    hepsiSecili_ = a;
    bilesenler::arkada(yukle(), this);
  });
  bh->addWidget(hepsi_);
  y->addLayout(bh);
  listeKutusu_ = new QWidget(this);
  listeYeri_ = new QVBoxLayout(listeKutusu_);
  listeYeri_->setContentsMargins(0, 0, 0, 0);
  listeYeri_->setSpacing(10);
  y->addWidget(listeKutusu_);
  y->addStretch();

  // Shows the empty preview and the loading state before the first request starts; the button
  // states depend on both buttons existing by now.
  onizlemeCiz();
  listeCiz();
  dugmeleriAyarla();
  bilesenler::arkada(yukle(), this);
}

StokTelefonKaydi::~StokTelefonKaydi() = default;

// Compares the parsed record number of each card and returns null when no card has it, as is the
// case while the list is loading.
stok_telefon::KayitKarti *StokTelefonKaydi::kart(qint64 id) const {
  for (auto *k : kartlar_)
    if (stok_arka::telefonKaydi(k->kayit()).no == id) return k;
  return nullptr;
}

void StokTelefonKaydi::mesajYaz(const QString &metin, bool hata) {
  mesaj_ = metin;
  mesajHata_ = hata;
  mesajCiz();
}

void StokTelefonKaydi::mesajCiz() {
  bilesenler::duzeniBosalt(mesajYeri_);
  if (!mesaj_.isEmpty()) mesajYeri_->addWidget(new stok_ortak::MesajSeridi(mesaj_, mesajHata_, this));
}

// Text made of spaces only does not enable the buttons. A running save blocks another save but not
// a preview.
void StokTelefonKaydi::dugmeleriAyarla() {
  const bool dolu = !metin_->toPlainText().trimmed().isEmpty();
  coz_->setEnabled(dolu);
  kaydet_->setEnabled(dolu && !kaydediliyor_);
}

// Reads the records and then the purchase orders, and stores both only when both reads are over,
// so the cards are built with matching data. Until then the previous list stays on screen.
QCoro::Task<> StokTelefonKaydi::yukle() {
  QPointer<StokTelefonKaydi> ben(this);
  const QString kod = kod_;
  const bool hepsi = hepsiSecili_;
  QList<Json> kayitlar;
  try {
    kayitlar = co_await stok_arka::telefonKayitlariniOku(kod, hepsi);
  } catch (...) {
    if (!ben) co_return;
    // Before the first list the failure is the list's read state; after it
    // the records stay under the message.
    if (ben->kayitlar_) {
      ben->mesajYaz(stok_ortak::stokHata(std::current_exception()), true);
    } else {
      ben->okumaHatasi_ = stok_ortak::stokHata(std::current_exception());
      ben->listeCiz();
    }
    co_return;
  }
  // Silent on failure: the purchase-order choice then offers only "bağlı değil".
  QList<Json> siparisler = co_await stok_arka::satinAlmaSecenekleriniOku(kod);
  if (!ben) co_return;
  ben->kayitlar_ = std::move(kayitlar);
  ben->siparisler_ = std::move(siparisler);
  // Enters the cards' object names, so the same record has a different name after each load.
  ++ben->sayac_;
  ben->listeCiz();
}

QCoro::Task<> StokTelefonKaydi::coz() {
  QPointer<StokTelefonKaydi> ben(this);
  const QString metin = metin_->toPlainText();
  const int surum = metinSurumu_;
  QList<stok_arka::TelefonSatiri> l;
  try {
    const QString kod = kod_;
    l = co_await stok_arka::telefonOnizle(kod, metin);
  } catch (...) {
    if (!ben) co_return;
    ben->mesajYaz(stok_ortak::stokHata(std::current_exception()), true);
    co_return;
  }
  // A preview belongs to the text it was asked for.
  if (!ben || ben->metinSurumu_ != surum) co_return;
  ben->onizleme_ = std::move(l);
  ben->onizlemeCiz();
}

// Saves the text as a new record and reloads the list. The flag allows one save at a time, and a
// failure keeps the text in the box so that it is not lost.
QCoro::Task<> StokTelefonKaydi::kaydet() {
  if (kaydediliyor_) co_return;
  QPointer<StokTelefonKaydi> ben(this);
  const QString metin = metin_->toPlainText();
  kaydediliyor_ = true;
  dugmeleriAyarla();
  try {
    const QString kod = kod_;
    co_await stok_arka::telefonKaydet(kod, metin);
  } catch (...) {
    if (!ben) co_return;
    ben->kaydediliyor_ = false;
    ben->dugmeleriAyarla();
    ben->mesajYaz(stok_ortak::stokHata(std::current_exception()), true);
    co_return;
  }
  if (!ben) co_return;
  ben->kaydediliyor_ = false;
  // Clearing fires textChanged, which raises the version too, so a preview still on its way for
  // the saved text is discarded.
  ben->metin_->clear();
  ben->onizleme_.reset();
  ben->onizlemeCiz();
  ben->dugmeleriAyarla();
  ben->mesajYaz(QStringLiteral("Kaydedildi; aşağıda düzenleyip işleyin."), false);
  co_await ben->yukle();
}

// Distinguishes no preview, where the box is hidden, from a preview without lines, which says that
// nothing was found.
void StokTelefonKaydi::onizlemeCiz() {
  bilesenler::duzeniBosalt(onizlemeYeri_);
  onizlemeKutusu_->setVisible(onizleme_.has_value());
  if (!onizleme_) return;
  if (onizleme_->isEmpty()) {
    onizlemeYeri_->addWidget(telYazi(QStringLiteral("Satır çıkmadı."), ogeler::Rol::ikincil,
                                     QStringLiteral("font-size:13px;"), onizlemeKutusu_));
    return;
  }
  for (const stok_arka::TelefonSatiri &s : std::as_const(*onizleme_)) {
    auto *w = new QWidget(onizlemeKutusu_);
    w->setObjectName(QStringLiteral("onizlemeSatiri"));
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(6);
    h->addWidget(stok_telefon::etiket(s.durum, w));
    const QString miktar = stok_telefon::sayiYaz(s.miktar);
    h->addWidget(telYazi(miktar + QLatin1Char(' ') + s.birim + QLatin1Char(' ') + s.ad, ogeler::Rol::metin,
                         QStringLiteral("font-size:13px;"), w));
    h->addWidget(telYazi(QStringLiteral("→ "), ogeler::Rol::ikincil, QStringLiteral("font-size:13px;"), w));
    // Goes by the flag and not by the name's text, so the message depends on whether a name was
    // given at all.
    if (!s.stokAdVar)
      h->addWidget(telYazi(QStringLiteral("eşleşmedi"), ogeler::Rol::hataKoyu,
                           QStringLiteral("font-size:13px;font-weight:500;"), w));
    else
      h->addWidget(telYazi(s.stokAd, ogeler::Rol::ikincil, QStringLiteral("font-size:13px;"), w));
    h->addStretch();
    onizlemeYeri_->addWidget(w);
  }
}

// Draws one of three states: no list yet, with loading or an error and a way to retry; an empty
// list; or one card per record. The card pointers are cleared together with the layout, as the old
// cards do not survive it.
void StokTelefonKaydi::listeCiz() {
  bilesenler::duzeniBosalt(listeYeri_);
  kartlar_.clear();
  if (!kayitlar_) {
    auto *d = new OkumaDurumu(nullptr, listeKutusu_);
    d->setObjectName(QStringLiteral("kayitOkumasi"));
    d->kenarlariAyarla(0, 0, 0, 0);
    d->yenidenDenemeAyarla([this] {
      // Cleared before the redraw, since an empty error text is what selects the loading state.
      okumaHatasi_.clear();
      listeCiz();
      bilesenler::arkada(yukle(), this);
    });
    if (okumaHatasi_.isEmpty())
      d->yukleniyor(QStringLiteral("Yükleniyor..."));
    else
      d->hata(okumaHatasi_);
    listeYeri_->addWidget(d);
    return;
  }
  if (kayitlar_->isEmpty()) {
    auto *l = telYazi(QStringLiteral("Bekleyen telefon kaydı yok."), ogeler::Rol::ikincil,
                      QStringLiteral("font-size:13px;"), nullptr);
    listeYeri_->addWidget(new stok_ortak::SKart(l, QMargins(14, 12, 14, 12), listeKutusu_));
    return;
  }
  // A card's coroutine can hold a copy of its callback past the end of this page, so the callbacks
  // check a QPointer instead of capturing the page directly.
  QPointer<StokTelefonKaydi> ben(this);
  for (const Json &k : std::as_const(*kayitlar_)) {
    auto *kart = new stok_telefon::KayitKarti(
        kod_, k, siparisler_,
        [ben] {
          if (ben) bilesenler::arkada(ben->yukle(), ben);
        },
        [ben](QString metin, bool hata) {
          if (ben) ben->mesajYaz(metin, hata);
        },
        listeKutusu_);
    // Keyed by the record and the reload: every reload builds the cards anew.
    kart->setObjectName(stok_arka::telefonKaydi(k).idYazisi + QLatin1Char('-') + QString::number(sayac_));
    listeYeri_->addWidget(kart);
    kartlar_ << kart;
  }
}

namespace {
// The texts of the labels under `kok` that are not hidden on purpose.
QStringList telMetinleri(const QWidget *kok) {
  // Searches at any depth. A widget that has not been shown yet also counts as hidden, so the
  // explicit show/hide attribute is needed to leave out only the labels hidden by a call.
  QStringList l;
  for (const QLabel *e : kok->findChildren<QLabel *>())
    if (!e->text().isEmpty() && !(e->isHidden() && e->testAttribute(Qt::WA_WState_ExplicitShowHide)))
      l << e->text();
  return l;
}
}  // namespace

QStringList StokTelefonKaydi::onizlemeMetinleri() const {
  if (!onizleme_) return {};
  return telMetinleri(onizlemeKutusu_);
}

QStringList StokTelefonKaydi::listeMetinleri() const { return telMetinleri(listeKutusu_); }
