/*
 * Draws three self-loading settings boxes. Each constructor starts the reads; an answer goes into
 * a member, and `ciz` then empties the layout and builds the widgets again from the members
 * instead of updating them in place. A coroutine that touches members after waiting holds a
 * QPointer to its box and tests it first. In the profiles box, create, delete and the courier
 * option go through `yakala` and get the new list back. The shared headquarters state decides
 * which profiles are listed and how many may exist, and its change signal redraws that box.
 */
#include "isletme_ayar/isletme_ayar_isletme.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

#include "isletme_ayar/isletme_ayar_arka.h"
#include "isletme_ayar/isletme_ayar_isletme_ortak.h"
#include "ortak/ayar_parcalari/isletme_ayar_odeme_ortak.h"
#include "ortak/isletme_panel/isletme_panel_sihirbaz.h"
#include "ortak/ogeler/akis_duzeni.h"
#include "ortak/ogeler/ayar_capasi.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/renk.h"
#include "ortak/ogeler/rol.h"
#include "tema/yazi_tipi.h"
#include "veri/isletme_sayisi.h"
#include "veri/kod_kapisi_acilisi.h"
#include "veri/merkez.h"
#include "veri/oturum_durumu.h"
#include "veri/paket_alim.h"
#include "zemvar/deger.h"
#include "zemvar/para.h"

using isletme_ayar_isletme_ortak::ayarHataMetni;

namespace isletme_ayar_isletme {

namespace {
// Turns a monthly package bound into a rounded daily one: 1500 a month gives 50. A missing bound,
// or a rounding without a result, gives 0.
qint64 kademeGunluk(std::optional<double> ay) { return ay ? json::enYakinTam(*ay / 30).value_or(0) : 0; }
}  // namespace

// Relies on the tiers coming in ascending order, because a tier without an upper bound is
// described by the bound of the one before it. Bounds of 1500 and then none read "günde ~50 pakete
// kadar" and "günde ~50 paketten fazla". An open tier that comes first has no predecessor and
// shows 0.
QString kademeYazisi(const QList<isletme_ayar_arka::KullanimKademesi> &kademeler) {
  QStringList parcalar;
  std::optional<double> onceki;
  for (const isletme_ayar_arka::KullanimKademesi &k : kademeler) {
    QString p;
    if (k.ad) p = *k.ad + QLatin1Char(' ');
    const std::optional<double> u = k.ust;
    p += QStringLiteral("(günde ~");
    if (u)
      p += QString::number(kademeGunluk(u)) + QStringLiteral(" pakete kadar");
    else
      p += QString::number(kademeGunluk(onceki)) + QStringLiteral(" paketten fazla");
    p += QStringLiteral("): ") + para::varsa(k.ucret, para::tlYazi);
    parcalar << p;
    onceki = u;
  }
  return parcalar.join(QStringLiteral(" · "));
}

}  // namespace isletme_ayar_isletme

namespace {

// Plain text is the default, so a business name holding "<" or "&" is shown as typed. A caller
// that asks for rich text has to escape the values it inserts, as `profilKalin` does.
QLabel *profilEtiketi(const QString &metin, QWidget *ust, Qt::TextFormat bicim = Qt::PlainText,
                      const QString &ad = {}) {
  auto *l = new QLabel(metin, ust);
  l->setTextFormat(bicim);
  l->setWordWrap(true);
  if (!ad.isEmpty()) l->setObjectName(ad);
  return l;
}

// Escapes first and adds the tags afterwards; the other way round the bold tags themselves would
// be shown as text.
QString profilKalin(const QString &m) {
  return QStringLiteral("<b>") + m.toHtmlEscaped() + QStringLiteral("</b>");
}

// The layout belongs to `w` and adds no margin or spacing, so a box brings no gap of its own
// around its content.
QVBoxLayout *profilGovdesi(QWidget *w) {
  auto *y = new QVBoxLayout(w);
  y->setContentsMargins(0, 0, 0, 0);
  y->setSpacing(0);
  return y;
}

}  // namespace

// ------------------------------------------------------------ usage fee

KullanimBedelimKutusu::KullanimBedelimKutusu(QString kod, QWidget *ust) : QWidget(ust), kod_(std::move(kod)) {
  // The order matters: `_oku` runs at once up to its first wait and may reach `ciz` before the
  // constructor ends. The layout must exist by then, and a `hide` placed after the read could undo
  // the `show` of a drawn card.
  setObjectName(QStringLiteral("KullanimBedelimKutusu"));
  govde_ = profilGovdesi(this);
  hide();
  _oku();
}

QCoro::Task<> KullanimBedelimKutusu::_oku() {
  // Taken before the wait, since the box can be deleted while the answer is on its way; the
  // pointer is then null and the answer is dropped. The catch branch needs no such test because it
  // touches no member.
  QPointer<KullanimBedelimKutusu> ben(this);
  std::optional<isletme_ayar_arka::KullanimBedeli> c;
  try {
    c = co_await isletme_ayar_arka::kullanimBedeli(kod_);
  } catch (...) {
    co_return;  // the fee box stays away after a failed read: it reports nothing
  }
  if (!ben) co_return;
  kayit_ = std::move(c);
  ciz();
}

// Can run again at any time: it starts from an empty layout, and hides the box when there is no
// record or the record has no tiers.
void KullanimBedelimKutusu::ciz() {
  bilesenler::duzeniBosalt(govde_);
  if (!kayit_ || kayit_->kademeler.isEmpty()) {
    hide();
    return;
  }
  const isletme_ayar_arka::KullanimBedeli &k = *kayit_;
  auto *baslik = profilEtiketi(QStringLiteral("Uygulama kullanım bedeli"), nullptr);
  renk::stilVer(baslik, QStringLiteral("font-size:16pt;font-weight:600;"));
  auto *bu = profilEtiketi(QStringLiteral("Bu ay ") + profilKalin(QString::number(k.paket)) +
                               QStringLiteral(" paket teslim edildi · bu kademe: ") +
                               profilKalin(para::varsa(k.bedel, para::tlYazi)) + QStringLiteral(" / ay"),
                           nullptr, Qt::RichText, QStringLiteral("buAy"));
  renk::stilVer(bu, QStringLiteral("font-size:14pt;"));
  QString not_ = isletme_ayar_isletme::kademeYazisi(k.kademeler) + QStringLiteral(". ");
  // Only one of the two sentences appears: how the fee is taken from the balance once charging is
  // on, or that the period is still free. The tier line comes before either of them.
  if (k.tahsilatAcik)
    not_ += QStringLiteral(
        "Bedel her ayın 1'inde geçen ayın paket sayısına göre bakiyenizden düşer (Ayarlar › Bakiye ve "
        "ödemeler).");
  else
    not_ += QStringLiteral("Şu an ücretsiz dönemdesiniz; ödeme başlayınca bakiyenizden düşecek.");
  // The last charge is optional, so a business that has none gets no "Son:" part.
  if (const std::optional<isletme_ayar_arka::SonTahsilat> &son = k.sonTahsilat)
    not_ += QStringLiteral(" Son: ") + son->ay + QStringLiteral(" · ") + son->paket +
            QStringLiteral(" paket · ") + para::varsa(son->tutar, para::tlYazi) + QStringLiteral(".");
  not_ += QStringLiteral(" Velnora İşletme paketlerden pay almaz.");
  auto *alt = profilEtiketi(not_, nullptr, Qt::PlainText, QStringLiteral("not"));
  ogeler::rol(alt, ogeler::Rol::ikincil, QStringLiteral("font-size:12pt;"));
  govde_->addWidget(new GolgeliKart({baslik, bu, alt}, 4, 16, 12, this));
  show();
}

// ------------------------------------------------------------ readiness

PaketAlimDurumu::PaketAlimDurumu(QString kod, QWidget *ust) : QWidget(ust), kod_(std::move(kod)) {
  // Same order as in the fee box: layout, `hide`, then the read, which may draw before the
  // constructor returns.
  setObjectName(QStringLiteral("PaketAlimDurumu"));
  govde_ = profilGovdesi(this);
  hide();
  _oku();
}

QCoro::Task<> PaketAlimDurumu::_oku() {
  QPointer<PaketAlimDurumu> ben(this);
  std::optional<Json> c;
  try {
    c = co_await paket_alim::oku(kod_);
  } catch (...) {
    co_return;  // the checklist stays away after a failed read: it reports nothing
  }
  if (!ben) co_return;
  kayit_ = std::move(c);
  ciz();
}

// `paket_alim::maddeler` decides whether there is anything to show. Without a list the box is
// hidden, which also takes away a checklist drawn earlier.
void PaketAlimDurumu::ciz() {
  bilesenler::duzeniBosalt(govde_);
  const auto l = paket_alim::maddeler(kayit_);
  if (!l) {
    hide();
    return;
  }
  auto *kutu = new QFrame(this);
  kutu->setObjectName(QStringLiteral("alimKutusu"));
  // The selector names the frame, so the rounded corners apply to it alone and are not inherited
  // by the labels inside.
  ogeler::rol(kutu, ogeler::Rol::uyariKutusu, QStringLiteral("#alimKutusu{border-radius:8px;}"));
  auto *y = new QVBoxLayout(kutu);
  y->setContentsMargins(12, 10, 12, 10);
  y->setSpacing(2);
  auto *b = profilEtiketi(QStringLiteral("Paket alımına başlamak için"), kutu, Qt::PlainText,
                          QStringLiteral("baslik"));
  renk::stilVer(b, QStringLiteral("font-weight:600;"));
  y->addWidget(b);
  for (const paket_alim::Madde &m : *l) {
    auto *satir = new QWidget(kutu);
    satir->setObjectName(m.tamam ? QStringLiteral("maddeTamam") : QStringLiteral("maddeEksik"));
    auto *s = new QHBoxLayout(satir);
    s->setContentsMargins(0, 2, 0, 0);
    s->setSpacing(8);
    auto *isaret = profilEtiketi(m.tamam ? QStringLiteral("✓") : QStringLiteral("○"), satir, Qt::PlainText,
                                 QStringLiteral("isaret"));
    isaret->setWordWrap(false);
    ogeler::rol(isaret, m.tamam ? ogeler::Rol::basariKoyu : ogeler::Rol::uyari,
                QStringLiteral("font-weight:bold;"));
    s->addWidget(isaret, 0, Qt::AlignTop);
    QLabel *yazi = nullptr;
    // An item without a target in `capa` stays plain text; only one with a target is built as rich
    // text with a link.
    if (m.capa.isEmpty()) {
      yazi = profilEtiketi(m.metin, satir);
    } else {
      // The link sits inside the sentence: the part in brackets.
      const int ac = m.metin.indexOf(QLatin1Char('('));
      // Splits just after the opening bracket and leaves out the last character, which has to be
      // the closing bracket, since the literal ")" is put back after the link. For "Konum
      // (Ayarlar)" `ac` is 6 and the size 15, so `once` is "Konum (" and `bag` takes 15 - 6 - 2 =
      // 7 characters, "Ayarlar".
      const QString once = m.metin.left(ac + 1), bag = m.metin.mid(ac + 1, m.metin.size() - ac - 2);
      yazi = profilEtiketi(once.toHtmlEscaped() + QStringLiteral("<a href=\"") + m.capa +
                               QStringLiteral("\" style=\"text-decoration:underline;color:inherit;\">") +
                               bag.toHtmlEscaped() + QStringLiteral("</a>)"),
                           satir, Qt::RichText);
      // Makes the link reachable with the keyboard as well as the mouse.
      yazi->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
      // The label does not open links externally by itself, so the click arrives here with the
      // `href`, which is the item's `capa`, and is handed to the shared settings anchor.
      connect(yazi, &QLabel::linkActivated, this,
              [](const QString &capa) { ayarlar::ayarCapasi().ayarla(capa); });
    }
    yazi->setObjectName(QStringLiteral("metin"));
    s->addWidget(yazi, 1);
    y->addWidget(satir);
  }
  govde_->addWidget(kutu);
  show();
}

// ------------------------------------------------------------ profiles

IsletmeProfilleriKutusu::IsletmeProfilleriKutusu(QString kod, bool kendi, QWidget *ust)
    : QWidget(ust), kod_(std::move(kod)), kendi_(kendi) {
  // The five reads run independently and may finish in any order; an answer that changes the box
  // draws it with whatever has arrived so far. The first `ciz` finds no profile list and leaves
  // the box empty. The headquarters signal is connected before `merkeziOku` starts, so a change
  // made by that read is not missed.
  setObjectName(QStringLiteral("IsletmeProfilleriKutusu"));
  govde_ = profilGovdesi(this);
  connect(&merkez::merkezDurumu(), &GozlenenJson::degisti, this, [this] { ciz(); });
  ciz();
  _oku();
  turleriOku();
  cihazOku();
  merkeziOku();
  kisitOku();
}

IsletmeProfilleriKutusu::~IsletmeProfilleriKutusu() = default;

QCoro::Task<> IsletmeProfilleriKutusu::_oku() {
  QPointer<IsletmeProfilleriKutusu> ben(this);
  QList<Profil> l;
  try {
    l = co_await isletme_ayar_arka::isletmeKayitlari();
  } catch (...) {
    // The text is made while the exception is still being handled, and into a local, because
    // `hata_` may only be written once the box is known to exist. `profiller_` is left alone, so
    // after a failed first read the box shows the error by itself.
    const QString h = ayarHataMetni(std::current_exception());
    if (!ben) co_return;
    hata_ = h;
    ciz();
    co_return;
  }
  if (!ben) co_return;
  profiller_ = std::move(l);
  ciz();
}

QCoro::Task<> IsletmeProfilleriKutusu::turleriOku() {
  QPointer<IsletmeProfilleriKutusu> ben(this);
  QList<isletme_ayar_arka::IsTuru> l;
  try {
    l = co_await isletme_ayar_arka::isTurleri();
  } catch (...) {
    co_return;  // without kinds the add button stays hidden; nothing to report
  }
  if (!ben) co_return;
  turler_ = std::move(l);
  ciz();
}

QCoro::Task<> IsletmeProfilleriKutusu::cihazOku() {
  QPointer<IsletmeProfilleriKutusu> ben(this);
  std::optional<QStringList> l = co_await isletme_ayar_arka::cihazinIsletmeleri();
  // Only a missing list means "no filter". An empty list is a real answer and is kept; it then
  // hides every profile wherever the whole list would be shown.
  if (!ben || !l) co_return;  // no list: every profile is shown
  cihazFiltresi_ = std::move(l);
  ciz();
}

QCoro::Task<> IsletmeProfilleriKutusu::kisitOku() {
  QPointer<IsletmeProfilleriKutusu> ben(this);
  std::optional<merkez::Kisit> k;
  try {
    k = co_await merkez::kisitOku(kod_);
  } catch (...) {
    co_return;  // without the restriction the headquarters notice is not shown
  }
  if (!ben) co_return;
  if (k) kisit_ = isletme_ayar_arka::disMerkez(k->ham);
  ciz();
}

QCoro::Task<> IsletmeProfilleriKutusu::merkeziOku() {
  // The state's change redraws the box; merkezOku never fails.
  co_await merkez::merkezOku();
}

// True on the schema page, and elsewhere as long as the headquarters is not open. When it is false
// the box is about the open business alone: one row, no add button and no delete button.
bool IsletmeProfilleriKutusu::hepsi() const {
  return kendi_ || !isletme_ayar_arka::merkezGecisi(merkez::merkezDurumu().degerYaDaBos()).acik;
}

// Read from the current headquarters state at each call, so the limit can change between two
// redraws. `ustSatir` applies it by leaving out the add button.
int IsletmeProfilleriKutusu::sinir() const {
  return isletme_ayar_arka::merkezGecisi(merkez::merkezDurumu().degerYaDaBos()).acik ? 100 : 8;
}

// A form always starts with a valid kind, the first one, and with couriers switched on. Without
// kinds there is nothing to preselect, so the call does nothing.
void IsletmeProfilleriKutusu::formuAc() {
  if (turler_.isEmpty()) return;
  form_ = Form{turler_.first().profil, true};
  ciz();
}

// Dropping `form_` also drops the typed name: the redraw builds no name field, so the next form
// starts empty.
void IsletmeProfilleriKutusu::formuKapat() {
  form_.reset();
  ciz();
}

// Needs an open form and no other change under way. On failure the form stays open with the typed
// name, and the error set by `yakala` appears under it; on success the returned list replaces the
// old one and the form closes.
QCoro::Task<> IsletmeProfilleriKutusu::_olustur() {
  if (!form_ || mesgul_) co_return;
  QPointer<IsletmeProfilleriKutusu> ben(this);
  mesgul_ = true;
  hata_.clear();
  // Must be read before `ciz`, which throws this field away and builds another. A name left blank
  // is passed on as an empty string.
  const QString ad = adAlani_ ? adAlani_->text().trimmed() : QString();
  // Redraws with `mesgul_` set, which builds the create button disabled for the length of the
  // request and removes the old error.
  ciz();
  const std::optional<QList<Profil>> l =
      co_await yakala(isletme_ayar_arka::isletmeEkle(form_->profil, ad, form_->kurye));
  if (!ben) co_return;
  mesgul_ = false;
  if (!l) {
    ciz();
    co_return;
  }
  profiller_ = *l;
  form_.reset();
  ciz();
  // The title, the visible rows and the limit all depend on the headquarters state, so it is asked
  // for again after a business was added.
  co_await merkez::merkezOku(true);
}

// Awaits the change inside the try block, so its failure ends here as an empty result and a text
// in `hata_`. Callers clear `hata_` beforehand, so that the text belongs to this change. They must
// still test their own pointer afterwards: an empty result is also what a deleted box gets.
QCoro::Task<std::optional<QList<IsletmeProfilleriKutusu::Profil>>> IsletmeProfilleriKutusu::yakala(
    QCoro::Task<QList<Profil>> is) {
  QPointer<IsletmeProfilleriKutusu> ben(this);
  try {
    co_return co_await std::move(is);
  } catch (...) {
    // The box may be gone by now: the text goes nowhere then.
    const QString h = ayarHataMetni(std::current_exception());
    if (ben) hata_ = h;
  }
  co_return std::nullopt;
}

// The profile is taken by value because the row and the list it came from may be replaced while
// the question is open. A failure keeps the old list, and `yakala` has set the text to show.
QCoro::Task<> IsletmeProfilleriKutusu::_sil(Profil profil) {
  QPointer<IsletmeProfilleriKutusu> ben(this);
  if (mesgul_) co_return;
  const QString ad = profil.ad;
  const bool evet = co_await bilesenler::onayIste(
      this,
      QStringLiteral("Profili sil\n\n") + ad +
          QStringLiteral(
              " profili silinsin mi?\n\nListeden ve menüden kalkar; kayıtları sunucuda saklanır (geri "
              "açmak için Sorun bildir). Teslim edilmemiş paketi olan profil silinmez."),
      QStringLiteral("Sil"), true);
  // `mesgul_` is tested a second time since another change may have started while the question was
  // waiting for its answer.
  if (!ben || !evet || mesgul_) co_return;
  mesgul_ = true;
  hata_.clear();
  ciz();
  const std::optional<QList<Profil>> l = co_await yakala(isletme_ayar_arka::isletmeSil(profil.kod));
  if (!ben) co_return;
  mesgul_ = false;
  if (l) profiller_ = *l;
  ciz();
}

// Choosing the business that is already open does nothing. Both codes are held as locals, and no
// member is used after `isletmeyeGir`, so it does not matter if the switch removes this box.
QCoro::Task<> IsletmeProfilleriKutusu::_gec(Profil profil) {
  QPointer<IsletmeProfilleriKutusu> ben(this);
  const QString hedef = profil.kod;
  if (hedef == kod_) co_return;
  const QString acik = kod_;
  const bool evet = co_await bilesenler::onayIste(
      this,
      QStringLiteral("Profile geç\n\n") + profil.ad +
          QStringLiteral(
              " profiline geçmek istiyor musunuz?\n\nSayfa bu dükkânın kayıtlarıyla baştan açılır; "
              "şu anki profilin kayıtları olduğu gibi kalır."),
      QStringLiteral("Geç"));
  if (!ben || !evet) co_return;
  co_await merkez::isletmeyeGir(hedef, acik);
}

// The check box has already flipped when this runs. After a failure the redraw builds it again
// from the unchanged `profiller_`, so the tick returns to the stored value.
QCoro::Task<> IsletmeProfilleriKutusu::_kuryeDegistir(QString kod, bool kurye) {
  QPointer<IsletmeProfilleriKutusu> ben(this);
  hata_.clear();
  const std::optional<QList<Profil>> l = co_await yakala(isletme_ayar_arka::isletmeKuryesi(kod, kurye));
  if (!ben) co_return;
  if (!l) {
    ciz();
    co_return;
  }
  profiller_ = *l;
  ciz();
  // Comes last: whoever reacts to this may rebuild the page, and the box uses none of its members
  // afterwards.
  oturum_durumu::oturumuYenile().artir();
}

QCoro::Task<> IsletmeProfilleriKutusu::_merkezdenAyril() {
  QPointer<IsletmeProfilleriKutusu> ben(this);
  const bool evet = co_await bilesenler::onayIste(
      this,
      QStringLiteral(
          "Merkezden ayrıl\n\nMerkezden ayrılmak istiyor musunuz? Merkez işletmenizi artık göremez."),
      QStringLiteral("Ayrıl"), true);
  if (!ben || !evet) co_return;
  hata_.clear();
  // Carries the failure out of the catch block, so one test of `ben` covers both outcomes.
  // `yakala` does not fit here, as leaving the headquarters returns no profile list.
  std::exception_ptr hata;
  try {
    co_await isletme_ayar_arka::merkezdenAyril(kod_);
  } catch (...) {
    hata = std::current_exception();
  }
  if (!ben) co_return;
  if (hata) {
    hata_ = ayarHataMetni(hata);
    ciz();
    co_return;
  }
  // On success the box redraws nothing itself; it raises the shared session refresh instead.
  oturum_durumu::oturumuYenile().artir();
}

// Builds one row, whose controls depend on its standing: the open business gets the courier option
// and the kind change, another one gets "geç" or the lock, and a row on the schema page gets
// neither.
QWidget *IsletmeProfilleriKutusu::satir(const Profil &p, bool ilk) {
  const QString kod = p.kod;
  const bool hep = hepsi();
  // No row counts as the open one on the schema page, even if its code matches.
  const bool simdiki = !kendi_ && kod == kod_;
  auto *w = new QFrame;
  w->setObjectName(QStringLiteral("profil:") + kod);
  // A line separates a row from the one above, so the first row has none. The open business has a
  // coloured ground, with the line when it is not first; a first row that is not the open one
  // keeps the plain look.
  if (!ilk || simdiki)
    ogeler::rol(w, simdiki ? (ilk ? ogeler::Rol::basariZemini : ogeler::Rol::ustCizgiliBasariZemini)
                           : ogeler::Rol::ustCizgi);
  auto *d = new ogeler::AkisDuzeni(w, 8);
  d->setContentsMargins(12, 8, 12, 8);
  auto *blok = new QWidget(w);
  blok->setMinimumWidth(220);
  auto *by = new QVBoxLayout(blok);
  by->setContentsMargins(0, 0, 0, 0);
  by->setSpacing(0);
  auto *ad = profilEtiketi(p.ad, blok, Qt::PlainText, QStringLiteral("ad"));
  renk::stilVer(ad, QStringLiteral("font-weight:600;"));
  by->addWidget(ad);
  const QString &tur = p.profilAd;
  QString alt = (tur.isEmpty() ? QStringLiteral("İş türü seçilmedi") : tur) + QStringLiteral(" · Firma No ") +
                p.firmaNo;
  if (p.kuryesiz) alt += QStringLiteral(" · kuryesiz");
  auto *altE = profilEtiketi(alt, blok, Qt::PlainText, QStringLiteral("alt"));
  ogeler::rol(altE, ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"));
  by->addWidget(altE);
  d->addWidget(blok);
  if (p.ana) {
    auto *r = profilEtiketi(QStringLiteral("kayıtlı işletme"), w, Qt::PlainText, QStringLiteral("kayitli"));
    ogeler::rol(r, ogeler::Rol::zemin, QStringLiteral("border-radius:10px;padding:2px 8px;font-size:12px;"));
    d->addWidget(r);
  }
  if (simdiki) {
    auto *k = new QCheckBox(QStringLiteral(" kurye ile çalışıyor"), w);
    k->setObjectName(QStringLiteral("kurye"));
    // Set before the signal is connected; otherwise drawing a row with couriers would itself send
    // a courier change.
    k->setChecked(!p.kuryesiz);
    connect(k, &QCheckBox::toggled, this,
            [this, kod](bool v) { bilesenler::arkada(_kuryeDegistir(kod, v), this); });
    d->addWidget(k);
    auto *tur = new QPushButton(QStringLiteral("iş türünü değiştir"), w);
    tur->setObjectName(QStringLiteral("turDegistir"));
    ogeler::rol(tur, ogeler::Rol::baglanti, QStringLiteral("text-decoration:underline;"));
    connect(tur, &QPushButton::clicked, this,
            [this] { bilesenler::arkada(isletme_panel_sihirbaz::isProfiliSihirbaziAc(this, kod_), this); });
    d->addWidget(tur);
  } else if (!kendi_) {
    // The lock is looked up when the row is drawn and replaces the switch button altogether.
    if (kod_kapisi::kodKapisiKilidi()) {
      auto *kilit = profilEtiketi(QStringLiteral("🔒"), w, Qt::PlainText, QStringLiteral("kilit"));
      kilit->setToolTip(QStringLiteral("Müdür koduyla açıldı: bu cihazda başka işletmeye geçilmez"));
      d->addWidget(kilit);
    } else {
      // The lambda keeps its own copy of the profile, because `p` refers into a list that a later
      // answer replaces.
      QPushButton *g = isletme_ayar_odeme_ortak::cerceveliDugme(
          QStringLiteral("geç"), [this, p] { bilesenler::arkada(_gec(p), this); }, {}, true, w);
      g->setObjectName(QStringLiteral("gec"));
      d->addWidget(g);
    }
  }
  // The registered business, marked by `ana`, never gets a delete button.
  if (hep && !p.ana) {
    auto *sil = new QPushButton(QStringLiteral("profili sil"), w);
    sil->setObjectName(QStringLiteral("sil"));
    ogeler::rol(sil, ogeler::Rol::tehlikeCizgi, QStringLiteral("border:none;text-decoration:underline;"));
    connect(sil, &QPushButton::clicked, this, [this, p] {
      // The button is not disabled during a change, so the busy flag is looked at when it is
      // clicked.
      if (!mesgul_) bilesenler::arkada(_sil(p), this);
    });
    d->addWidget(sil);
  }
  return w;
}

void IsletmeProfilleriKutusu::ciz() {
  // What is typed in an open form outlives the redraw.
  const QString yazili = adAlani_ ? adAlani_->text() : QString();
  bilesenler::duzeniBosalt(govde_);
  // Cleared at once, so that a redraw without a form leaves no pointer to the old field, whenever
  // that is actually deleted.
  adAlani_ = nullptr;
  auto hataEtiketi = [this] {
    auto *h = profilEtiketi(hata_, this, Qt::PlainText, QStringLiteral("hata"));
    ogeler::rol(h, ogeler::Rol::hata);
    return h;
  };
  // Until a list has arrived there is only the error, if there is one. The helpers called further
  // down rely on this return, as they use `profiller_` without testing it.
  if (!profiller_) {
    if (!hata_.isEmpty()) govde_->addWidget(hataEtiketi());
    return;
  }
  const Json durum = merkez::merkezDurumu().degerYaDaBos();
  const bool acik = isletme_ayar_arka::merkezGecisi(durum).acik;
  const bool hep = hepsi();
  QList<QWidget *> cocuklar;

  cocuklar << ustSatir(hep);

  if (hep) {
    auto *n = profilEtiketi(
        QStringLiteral("Her işletme ayrı tutulur: ürünleri, stoku, siparişleri, paketleri, kuryeleri ve "
                       "muhasebesi ayrıdır. Kişisel bilgileriniz (ad, telefon, Kişi No) hepsinde aynıdır."),
        nullptr, Qt::PlainText, QStringLiteral("not"));
    ogeler::rol(n, ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"));
    cocuklar << n;
  }
  // The schema page never shows the headquarters link or the notice of an outside headquarters.
  if (!kendi_) merkezSatirlari(cocuklar, durum, acik);
  cocuklar << profilListesi(hep);
  if (form_) cocuklar << yeniIsletmeFormu(yazili);
  if (!hata_.isEmpty()) cocuklar << hataEtiketi();
  govde_->addWidget(new GolgeliKart(cocuklar, 12, 20, 12, this));
}

// Header row: the title, the free badge and the add button.
QWidget *IsletmeProfilleriKutusu::ustSatir(bool hep) {
  auto *ust = new QWidget;
  auto *uy = new QHBoxLayout(ust);
  uy->setContentsMargins(0, 0, 0, 0);
  uy->setSpacing(8);
  auto *baslik = profilEtiketi(kendi_ ? QStringLiteral("Kendi işletmelerim")
                               : hep  ? QStringLiteral("İşletmelerim")
                                      : QStringLiteral("Bu işletme"),
                               ust, Qt::PlainText, QStringLiteral("baslik"));
  baslik->setWordWrap(false);
  renk::stilVer(baslik, QStringLiteral("font-size:16pt;font-weight:bold;"));
  uy->addWidget(baslik);
  if (hep) {
    auto *r =
        profilEtiketi(QStringLiteral("şimdilik ücretsiz"), ust, Qt::PlainText, QStringLiteral("ucretsiz"));
    r->setWordWrap(false);
    ogeler::rol(r, ogeler::Rol::basariKutusu,
                QStringLiteral("border-radius:10px;padding:2px 8px;font-size:12px;"));
    uy->addWidget(r);
  }
  uy->addStretch(1);
  // The add button needs the full view, no open form, loaded kinds and room under the limit. With
  // a limit of 8 it is there at seven businesses and gone at eight.
  if (hep && !form_ && !turler_.isEmpty() && profiller_->size() < sinir()) {
    QPushButton *ekle = isletme_ayar_odeme_ortak::markaDugme(
        yazi_tipi::yedekli(QStringLiteral("＋ İşletme ekle"), QStringLiteral("+ İşletme ekle")),
        [this] { formuAc(); }, true, ust);
    ekle->setObjectName(QStringLiteral("ekle"));
    uy->addWidget(ekle);
  }
  return ust;
}

// The headquarters lines of a business of the company: the way to the
// headquarters for its owner, and the notice of an outside headquarters.
void IsletmeProfilleriKutusu::merkezSatirlari(QList<QWidget *> &cocuklar, const Json &durum, bool acik) {
  // `acik` alone is not enough: the way to the headquarters is offered only to its owner.
  if (acik && merkez::merkezSahibiMi(durum)) {
    auto *b = new QPushButton(
        QStringLiteral("🏛 Bütün işletmeleriniz Merkez'de (özet, şema, işletme ekleme)"));
    b->setObjectName(QStringLiteral("merkezeGit"));
    ogeler::rol(b, ogeler::Rol::baglanti, QStringLiteral("text-decoration:underline;text-align:left;"));
    connect(b, &QPushButton::clicked, this, [] { merkez::merkezModu().ayarla(true); });
    cocuklar << b;
  }
  // Present only when the restriction read by `kisitOku` names an outside headquarters. Its name
  // goes through `profilKalin` because the sentence is rich text.
  if (kisit_) {
    auto *kutu = new QFrame;
    kutu->setObjectName(QStringLiteral("disMerkez"));
    ogeler::rol(kutu, ogeler::Rol::uyariKutusu, QStringLiteral("#disMerkez{border-radius:8px;}"));
    auto *ky = new QHBoxLayout(kutu);
    ky->setContentsMargins(12, 8, 12, 8);
    QString m = QStringLiteral("🏛 Bu işletme ") + profilKalin(kisit_->ad) +
                QStringLiteral(" merkezine ") +
                (kisit_->franchise ? QStringLiteral("franchise bayisi") : QStringLiteral("bayi")) +
                QStringLiteral(" olarak bağlı.");
    // The sentence about closed sections is left out when the count is zero.
    if (kisit_->kapali > 0)
      m += QStringLiteral(" Merkez ") + QString::number(kisit_->kapali) + QStringLiteral(" bölümü kapattı.");
    ky->addWidget(profilEtiketi(m, kutu, Qt::RichText, QStringLiteral("disMerkezMetni")), 1);
    QPushButton *ayril = isletme_ayar_odeme_ortak::cerceveliDugme(
        QStringLiteral("Merkezden ayrıl"), [this] { bilesenler::arkada(_merkezdenAyril(), this); },
        ogeler::Rol::saydamHataCizgili, true, kutu);
    ayril->setObjectName(QStringLiteral("ayril"));
    ky->addWidget(ayril);
    cocuklar << kutu;
  }
}

// The list of profiles this box shows.
QFrame *IsletmeProfilleriKutusu::profilListesi(bool hep) {
  auto *liste = new QFrame;
  liste->setObjectName(QStringLiteral("profilListesi"));
  ogeler::rol(liste, ogeler::Rol::inceCerceve, QStringLiteral("QFrame#profilListesi{border-radius:8px;}"));
  auto *ly = new QVBoxLayout(liste);
  ly->setContentsMargins(0, 0, 0, 0);
  ly->setSpacing(0);
  bool ilk = true;
  for (const Profil &p : *profiller_) {
    const QString &kod = p.kod;
    if (hep) {
      // In the full view the device's list, if there is one, narrows the rows; in the single view
      // the filter is not consulted, so the open business is shown regardless.
      if (cihazFiltresi_ && !cihazFiltresi_->contains(kod)) continue;
    } else if (kod != kod_) {
      continue;
    }
    QWidget *s = satir(p, ilk);
    s->setParent(liste);
    ly->addWidget(s);
    // Cleared only after a row was really added. If the filter skips the first of three profiles,
    // the second still counts as first and gets no line above it.
    ilk = false;
  }
  return liste;
}

// The form of a new business: its kind, its name and whether it works with couriers.
QFrame *IsletmeProfilleriKutusu::yeniIsletmeFormu(const QString &yazili) {
  // Built anew on each redraw: the kind and the courier choice come from `form_`, while the name
  // is handed in by `ciz`, since `form_` does not hold it.
  auto *f = new QFrame;
  f->setObjectName(QStringLiteral("yeniIsletme"));
  ogeler::rol(f, ogeler::Rol::zemin, QStringLiteral("#yeniIsletme{border-radius:8px;}"));
  auto *fy = new QVBoxLayout(f);
  fy->setContentsMargins(12, 12, 12, 12);
  fy->setSpacing(6);
  auto *fb = profilEtiketi(QStringLiteral("Yeni işletme"), f);
  renk::stilVer(fb, QStringLiteral("font-weight:600;"));
  fy->addWidget(fb);
  fy->addWidget(profilEtiketi(QStringLiteral("İş türü"), f));
  auto *tur = new QComboBox(f);
  tur->setObjectName(QStringLiteral("tur"));
  QString turAdi;
  for (const isletme_ayar_arka::IsTuru &t : turler_) {
    tur->addItem(t.ad, t.profil);
    if (t.profil == form_->profil) {
      // Selected before the signal below is connected, so restoring the kind does not set off
      // another redraw.
      tur->setCurrentIndex(tur->count() - 1);
      turAdi = t.ad;
    }
  }
  connect(tur, &QComboBox::currentIndexChanged, this, [this, tur](int) {
    const QString s = tur->currentData().toString();
    if (!form_ || s.isEmpty()) return;
    form_->profil = s;
    // The hint follows the kind (the typed name stays: ciz keeps it).
    QTimer::singleShot(0, this, [this] { ciz(); });
  });
  fy->addWidget(tur);
  fy->addWidget(profilEtiketi(QStringLiteral("İşletme adı"), f));
  adAlani_ = new QLineEdit(f);
  adAlani_->setObjectName(QStringLiteral("ad"));
  adAlani_->setMaxLength(60);
  QString kayitli;
  for (const Profil &p : *profiller_)
    if (p.ana) {
      kayitli = p.ad;
      break;
    }
  // Only a hint made of the registered business's name and the chosen kind, such as "Deniz ·
  // Market". It is not the field's text, so it is not sent when the name is left blank.
  adAlani_->setPlaceholderText(kayitli + QStringLiteral(" · ") + turAdi);
  adAlani_->setText(yazili);
  fy->addWidget(adAlani_);
  fy->addWidget(profilEtiketi(QStringLiteral("Kurye ile çalışıyor musunuz?"), f));
  auto *evet = new QRadioButton(QStringLiteral("Evet"), f);
  evet->setObjectName(QStringLiteral("kuryeEvet"));
  auto *hayir = new QRadioButton(QStringLiteral("Hayır (kurye bölümleri gizlenir)"), f);
  hayir->setObjectName(QStringLiteral("kuryeHayir"));
  (form_->kurye ? evet : hayir)->setChecked(true);
  // One connection covers both answers: the two buttons share a parent and exclude each other, so
  // choosing "Hayır" unchecks "Evet" and arrives here as false. The initial choice is set earlier
  // and does not pass through here.
  connect(evet, &QRadioButton::toggled, this, [this](bool v) {
    if (form_) form_->kurye = v;
  });
  fy->addWidget(evet);
  fy->addWidget(hayir);
  auto *n = profilEtiketi(
      QStringLiteral("Yeni profil boş bir dükkân olarak açılır; ürün, stok, plan ve kuryeler bu "
                     "profile ayrıca eklenir. Vergi numarası ve kişisel bilgiler kayıtlı işletmeden "
                     "gelir."),
      f);
  ogeler::rol(n, ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"));
  fy->addWidget(n);
  auto *dugmeler = new QHBoxLayout;
  QPushButton *olustur = isletme_ayar_odeme_ortak::markaDugme(
      QStringLiteral("İşletmeyi oluştur"), [this] { bilesenler::arkada(_olustur(), this); }, false, f);
  olustur->setObjectName(QStringLiteral("olustur"));
  // Follows the busy flag shared with deletion, so a running delete also blocks creating. The
  // cancel button stays usable; closing the form does not stop a request already sent.
  olustur->setEnabled(!mesgul_);
  QPushButton *vazgec = isletme_ayar_odeme_ortak::cerceveliDugme(
      QStringLiteral("Vazgeç"), [this] { formuKapat(); }, {}, false, f);
  vazgec->setObjectName(QStringLiteral("vazgec"));
  dugmeler->addWidget(olustur);
  dugmeler->addWidget(vazgec);
  dugmeler->addStretch();
  fy->addLayout(dugmeler);
  return f;
}
