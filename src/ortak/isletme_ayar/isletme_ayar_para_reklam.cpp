/*
 * Lets a business place a paid advert, follow what it has spent and stop it. The last server
 * answer, the catalogue, the form choices and the error text are members, and _ciz rebuilds the
 * whole body from them, while _guncelle only refreshes the texts that depend on typed values. The
 * input fields outlive every rebuild: they wait in the hidden depo_ and are lent to the form while
 * it is open. Server calls are coroutines that change the members and then redraw, and each checks
 * after a wait that the box still exists.
 */
#include "ortak/isletme_ayar/isletme_ayar_para_reklam.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStandardItemModel>
#include <QVBoxLayout>
#include <cmath>

#include "ortak/isletme_ayar/ayar_ortak.h"
#include "ortak/isletme_ayar/isletme_ayar_odeme_ortak.h"
#include "ortak/ogeler/akis_duzeni.h"
#include "ortak/ogeler/renk.h"
#include "veri/reklam_onayi.h"
#include "veri/urunler.h"
#include "zemvar/agac.h"
#include "zemvar/deger.h"
#include "zemvar/paketler.h"

namespace ooo = isletme_ayar_odeme_ortak;

namespace reklam_ver {

double sayi(const QString &metin) { return ooo::sayiCozGercek(json::ss(metin)); }

// Whole views a budget pays for: "300" at "0.25" gives 1200, and "1" at "0.3" gives 3 because the
// rest is cut.
qint64 tahmin(const QString &butce, const QString &ucret) {
  const double u = sayi(ucret);
  // Written as a negation so that NaN ends here as well as zero and negative prices; the division
  // below then has a positive divisor.
  if (!(u > 0)) return 0;
  const double v = std::floor(sayi(butce) / u);
  // Converting an infinite or too large double to qint64 is undefined, so such a result is shown
  // as 0.
  return std::isfinite(v) && std::fabs(v) < 9e15 ? qint64(v) : 0;
}

// Joins scope, approval, refusal note and closing reason. A regional advert for Ankara that is
// approved but no longer active and has no reason gives "bölgesel (Ankara) · ✓ yayında · kapalı".
// Only the first province of the target is named.
QString durumMetni(const Json &r) {
  QString kapsam = QStringLiteral("ulusal");
  if (ayar_ortak::metni(ayar_ortak::al(r, "kapsam")) == QLatin1String("bolgesel")) {
    kapsam = QStringLiteral("bölgesel");
    const Json &iller = ayar_ortak::al(ayar_ortak::al(r, "hedef"), "iller");
    if (iller.is_array() && !iller.empty())
      kapsam += QStringLiteral(" (") + ayar_ortak::metni(iller[0]) + QLatin1Char(')');
  }
  const QString onay = ayar_ortak::metni(ayar_ortak::al(r, "onay"));
  const reklam_onayi::Onay durum = reklam_onayi::oku(onay);
  // A state that is none of the three below keeps the text the server sent.
  QString onayMetni = onay;
  if (durum == reklam_onayi::Onay::bekliyor) onayMetni = QStringLiteral("⏳ onay bekliyor");
  if (durum == reklam_onayi::Onay::onayli) onayMetni = QStringLiteral("✓ yayında");
  if (durum == reklam_onayi::Onay::reddedildi) onayMetni = QStringLiteral("⛔ reddedildi");
  QString s = kapsam + QStringLiteral(" · ") + onayMetni;
  const QString retNotu = ayar_ortak::metni(ayar_ortak::al(r, "redNotu")).trimmed();
  if (!retNotu.isEmpty()) s += QStringLiteral(" — ") + retNotu;
  // Only an approved advert gets a closing reason; for a waiting or refused one the approval text
  // already tells why it is not running.
  if (durum == reklam_onayi::Onay::onayli && !ayar_ortak::dogru(ayar_ortak::al(r, "aktif"))) {
    const QString neden = ayar_ortak::metni(ayar_ortak::al(r, "kapanmaNedeni"));
    s += QStringLiteral(" · ") + (neden.isEmpty() ? QStringLiteral("kapalı") : neden);
  }
  return s;
}

QString rakamlar(const Json &r) {
  // Counts are written as they were stored, not as money, and a null one reads "0".
  auto ham = [&r](const char *a) {
    const Json &v = ayar_ortak::al(r, a);
    return v.is_null() ? QStringLiteral("0") : ayar_ortak::metni(v);
  };
  QString s = QStringLiteral("bütçe ") + ooo::tlKurus(ayar_ortak::al(r, "butce")) +
              QStringLiteral(" · harcanan ") + ooo::tlKurus(ayar_ortak::al(r, "harcanan")) +
              QStringLiteral(" · kalan ") + ooo::tlKurus(ayar_ortak::al(r, "kalan")) + QStringLiteral(" · ") +
              ham("izleme") + QStringLiteral(" izleme, ") + ham("kisi") + QStringLiteral(" kişi");
  // Complaints are mentioned only above zero, so an advert without any keeps the shorter line.
  if (ooo::sayiCozGercek(ayar_ortak::al(r, "sikayet")) > 0)
    s += QStringLiteral(" · ⚠ ") + ham("sikayet") + QStringLiteral(" şikâyet");
  const Json &u = ayar_ortak::al(r, "urunler");
  // Three products with a general discount of 10 add " · 3 ürün %10"; with a discount of 0 the
  // percentage is left out.
  if (u.is_array() && !u.empty()) {
    s += QStringLiteral(" · ") + QString::number(u.size()) + QStringLiteral(" ürün");
    if (ooo::sayiCozGercek(ayar_ortak::al(r, "indirim")) > 0) s += QStringLiteral(" %") + ham("indirim");
  }
  return s;
}

}  // namespace reklam_ver

namespace {

// Each pair holds the key that is sent to the server and the label that is shown. The form lays
// out its check boxes in this order, and isTurleri_ holds the keys, so a changed label does not
// alter what is sent.
const QList<std::pair<QString, QString>> &_reklamIsTurleri() {
  static const QList<std::pair<QString, QString>> t{{QStringLiteral("kurye"), QStringLiteral("Kurye")},
                                                    {QStringLiteral("sofor"), QStringLiteral("Şoför")},
                                                    {QStringLiteral("garson"), QStringLiteral("Garson")},
                                                    {QStringLiteral("mutfak"), QStringLiteral("Mutfak")},
                                                    {QStringLiteral("kasa"), QStringLiteral("Kasa")},
                                                    {QStringLiteral("depo"), QStringLiteral("Depo")},
                                                    {QStringLiteral("uretim"), QStringLiteral("Üretim")},
                                                    {QStringLiteral("usta"), QStringLiteral("Usta")},
                                                    {QStringLiteral("satis"), QStringLiteral("Satış")},
                                                    {QStringLiteral("temizlik"), QStringLiteral("Temizlik")},
                                                    {QStringLiteral("guvenlik"), QStringLiteral("Güvenlik")},
                                                    {QStringLiteral("buro"), QStringLiteral("Büro / ofis")},
                                                    {QStringLiteral("diger"), QStringLiteral("Diğer")}};
  return t;
}

// Plain text is the default, so names and errors from outside are shown literally. A caller that
// asks for rich text has to escape whatever is not a fixed text, as _liste does.
QLabel *_reklamYazi(const QString &metin, QWidget *ust, const QString &stil = {}, const QString &ad = {},
                    Qt::TextFormat bicim = Qt::PlainText) {
  auto *l = new QLabel(metin, ust);
  l->setTextFormat(bicim);
  l->setWordWrap(true);
  if (!ad.isEmpty()) l->setObjectName(ad);
  if (!stil.isEmpty()) renk::stilVer(l, stil);
  return l;
}

// A label above a field, with an optional small note behind the label.
QWidget *_etiketli(const QString &etiket, QWidget *alan, QWidget *ust, QWidget *not_ = nullptr) {
  auto *w = new QWidget(ust);
  auto *y = new QVBoxLayout(w);
  y->setContentsMargins(0, 0, 0, 0);
  y->setSpacing(4);
  auto *bas = new QWidget(w);
  auto *by = new QHBoxLayout(bas);
  by->setContentsMargins(0, 0, 0, 0);
  by->setSpacing(6);
  auto *e = _reklamYazi(etiket, bas, QStringLiteral("font-size:13pt;"));
  e->setWordWrap(false);
  by->addWidget(e);
  if (not_) {
    not_->setParent(bas);
    by->addWidget(not_);
  }
  by->addStretch();
  y->addWidget(bas);
  alan->setParent(w);
  // setParent hides a widget, and a field coming from depo_ was hidden explicitly, so without this
  // call it would stay invisible inside the visible form.
  alan->show();
  y->addWidget(alan);
  return w;
}

// The name is part of the style selector, which keeps the border off nested frames. Callers cast
// the layout back to QVBoxLayout, so its type must not change here.
QFrame *_gri(QWidget *ust, const QString &ad) {
  auto *f = new QFrame(ust);
  f->setObjectName(ad);
  renk::stilVer(
      f, QStringLiteral("QFrame#%1{background:@zemin;border:1px solid @kenar;border-radius:8px;}").arg(ad));
  auto *y = new QVBoxLayout(f);
  y->setContentsMargins(10, 10, 10, 10);
  y->setSpacing(4);
  return f;
}

}  // namespace

// The fields must exist before the first _ciz, which looks them up by name. The box is drawn empty
// at once, and the two reads then fill it in whichever order their answers arrive.
ReklamVerKutusu::ReklamVerKutusu(QString kod, QWidget *ust) : QWidget(ust), kod_(std::move(kod)) {
  setObjectName(QStringLiteral("ReklamVerKutusu"));
  auto *dis = new QVBoxLayout(this);
  dis->setContentsMargins(0, 0, 0, 0);
  govde_ = new QWidget(this);
  dis->addWidget(govde_);
  // Hidden holder that owns the input fields while no form shows them, so typed texts survive
  // closing the form and each redraw.
  depo_ = new QWidget(this);
  depo_->hide();
  QPointer<ReklamVerKutusu> ben(this);
  auto yeni = [&](const QString &ad, const QString &ipucu, bool sayisal, int satir, std::optional<int> enCok,
                  const QString &ilk, bool izle) {
    ooo::AyarKutusu::Ayar a;
    a.ipucu = ipucu;
    a.sayisal = sayisal;
    a.satir = satir;
    a.enCokUzunluk = enCok;
    // Only fields whose value shows up elsewhere are watched: the title decides whether sending is
    // possible, the others feed the estimate, the button text or the discounted prices.
    if (izle)
      a.degisti = [ben](const QString &) {
        if (ben) ben->_guncelle();
      };
    auto *k = new ooo::AyarKutusu(a, depo_);
    k->setObjectName(QStringLiteral("reklam:") + ad);
    // The first text is set before the field joins alanlar_, so a change reported from here still
    // finds the list incomplete and _guncelle returns.
    k->metinAyarla(ilk);
    alanlar_.append({ad, k});
  };
  yeni(QStringLiteral("baslik"), QStringLiteral("ör. Dürüm haftası"), false, 1, 80, {}, true);
  yeni(QStringLiteral("metin"), {}, false, 2, 600, {}, false);
  yeni(QStringLiteral("gorsel"), QStringLiteral("https://…/resim.jpg"), false, 1, std::nullopt, {}, false);
  yeni(QStringLiteral("baglanti"), QStringLiteral("https://"), false, 1, std::nullopt, {}, false);
  yeni(QStringLiteral("butce"), {}, true, 1, std::nullopt, QStringLiteral("300"), true);
  // A starting price only; _oku raises it when the server's minimum is higher.
  yeni(QStringLiteral("ucret"), {}, true, 1, std::nullopt, QStringLiteral("0.25"), true);
  yeni(QStringLiteral("indirim"), {}, true, 1, std::nullopt, QStringLiteral("0"), true);
  _ciz();
  // The returned tasks are dropped on purpose: a QCoro task starts running at once and goes on
  // without its handle.
  _oku();
  _katalogOku();
}

ReklamVerKutusu::~ReklamVerKutusu() = default;

// Gives null for an unknown name. The other methods use the result without a check, so a name
// changed in the constructor has to change in every look-up too.
ooo::AyarKutusu *ReklamVerKutusu::alan(const QString &ad) const {
  for (const auto &[a, k] : alanlar_)
    if (a == ad) return k;
  return nullptr;
}

// Builds the advert from the fields and the chosen members, whether or not the form is on screen,
// since the fields are never destroyed. Texts go as typed, amounts as numbers.
Json ReklamVerKutusu::gonderilecek() const {
  Json v = Json::object();
  v["baslik"] = json::ss(alan(QStringLiteral("baslik"))->metin());
  v["metin"] = json::ss(alan(QStringLiteral("metin"))->metin());
  v["gorsel"] = json::ss(alan(QStringLiteral("gorsel"))->metin());
  v["baglanti"] = json::ss(alan(QStringLiteral("baglanti"))->metin());
  v["kapsam"] = json::ss(kapsam_);
  v["butce"] = reklam_ver::sayi(alan(QStringLiteral("butce"))->metin());
  v["izlemeUcreti"] = reklam_ver::sayi(alan(QStringLiteral("ucret"))->metin());
  // The length is fixed; the estimate in _guncelle names the same 15 seconds in its text and has
  // to change with it.
  v["sureSn"] = 15;
  v["indirim"] = reklam_ver::sayi(alan(QStringLiteral("indirim"))->metin());
  Json u = Json::array();
  for (const auto &[id, k] : urunler_) {
    Json m = Json::object();
    m["id"] = id;
    // A product's 0 is sent as 0 and not replaced by the general discount, which travels
    // separately in "indirim".
    m["indirim"] = reklam_ver::sayi(k->metin());
    u.push_back(m);
  }
  v["urunler"] = u;
  Json hedef = Json::object();
  Json turler = Json::array();
  for (const QString &t : isTurleri_) turler.push_back(json::ss(t));
  hedef["isTurleri"] = turler;
  hedef["cinsiyet"] = json::ss(cinsiyet_);
  v["hedef"] = hedef;
  return v;
}

// Opening or closing only redraws. Texts, chosen products and target stay, so a form closed by
// mistake reopens as it was.
void ReklamVerKutusu::formAyarla(bool acik) {
  formAcik_ = acik;
  _ciz();
}

// Adds or removes the product's own discount field; being in urunler_ is what makes a product
// selected. A call that asks for the present state changes nothing, so no product can be listed
// twice.
void ReklamVerKutusu::urunSec(qint64 id, bool secili) {
  for (int i = 0; i < urunler_.size(); ++i)
    if (urunler_[i].first == id) {
      if (secili) return;
      // The field leaves the list before _ciz runs; otherwise the redraw would park a field that
      // is about to be deleted.
      ooo::AyarKutusu *k = urunler_.takeAt(i).second;
      k->hide();
      // deleteLater keeps the field alive until the event loop runs again, so its name is freed at
      // once for a new field of the same product.
      k->setObjectName(QString());
      k->deleteLater();
      _ciz();
      return;
    }
  if (!secili) return;
  QPointer<ReklamVerKutusu> ben(this);
  ooo::AyarKutusu::Ayar a;
  a.sayisal = true;
  a.en = 56;
  a.degisti = [ben](const QString &) {
    if (ben) ben->_guncelle();
  };
  // The field is born in depo_; the redraw at the end lends it to its row in the catalogue if the
  // form is open.
  auto *k = new ooo::AyarKutusu(a, depo_);
  k->setObjectName(QStringLiteral("urunIndirimi:") + QString::number(id));
  k->setToolTip(QStringLiteral("Bu ürüne özel indirim % (0: genel)"));
  k->metinAyarla(QStringLiteral("0"));
  urunler_.append({id, k});
  _ciz();
}

// Reads balance, minimum price and past adverts. A failure keeps veri_ empty and shows its text,
// and the form can still be opened.
QCoro::Task<> ReklamVerKutusu::_oku() {
  QPointer<ReklamVerKutusu> ben(this);
  Json a = Json::object();
  a["f"] = json::ss(kod_);
  Json c;
  try {
    c = co_await Agac::rpc(QStringLiteral("firma_reklamlarim"), a);
  } catch (...) {
    const QString m = ooo::hataYaDa(std::current_exception(), QStringLiteral("Reklamlar okunamadı."));
    // The box may have been closed during the wait, so no member may be touched before this check;
    // the error text above is a local for that reason.
    if (!ben) co_return;
    hata_ = m;
    _ciz();
    co_return;
  }
  if (!ben) co_return;
  veri_ = ooo::harita(c);
  const Json alt = ooo::sayiCoz(ayar_ortak::al(*veri_, "altUcret"));
  ooo::AyarKutusu *u = alan(QStringLiteral("ucret"));
  // Only ever raises the price: with "0.25" in the field a minimum of 0.4 puts in "0.4", while 0.1
  // leaves the field alone.
  if (ooo::sayiCozGercek(alt) > ooo::sayiCozGercek(json::ss(u->metin())))
    u->metinAyarla(QString::fromStdString(alt.dump()));
  // Regional adverts need a province. Without one the form disables that entry, so the choice
  // falls to national here.
  kapsam_ =
      deger::doluYazi(ayar_ortak::al(*veri_, "il")) ? QStringLiteral("bolgesel") : QStringLiteral("ulusal");
  _ciz();
}

QCoro::Task<> ReklamVerKutusu::_katalogOku() {
  QPointer<ReklamVerKutusu> ben(this);
  Json c;
  try {
    c = co_await ::urunler::katalog(kod_);
  } catch (...) {
    // Without the catalogue the form offers no products.
    co_return;
  }
  // An answer that is no list is treated like a failed read: katalog_ stays as it was and nothing
  // is redrawn.
  if (!ben || !c.is_array()) co_return;
  katalog_ = ooo::haritaListesi(c);
  _ciz();
}

// Sends the form as a new advert. Success takes over the returned state, closes the form and
// empties title, text, products and discount, while image, link, budget, price and target stay for
// the next one. Failure keeps everything typed.
QCoro::Task<> ReklamVerKutusu::_ver() {
  QPointer<ReklamVerKutusu> ben(this);
  hata_.clear();
  // Set and drawn before the request goes out, because _guncelle disables the send button from
  // this flag; this keeps a second press from placing the advert twice.
  gonderiliyor_ = true;
  _ciz();
  Json a = Json::object();
  a["f"] = json::ss(kod_);
  a["v"] = gonderilecek();
  try {
    const Json c = co_await Agac::rpc(QStringLiteral("firma_reklam_ver"), a);
    if (!ben) co_return;
    veri_ = ooo::harita(c);
    formAcik_ = false;
    alan(QStringLiteral("baslik"))->metinAyarla(QString());
    alan(QStringLiteral("metin"))->metinAyarla(QString());
    for (auto &[id, k] : urunler_) {
      k->hide();
      k->setObjectName(QString());
      k->deleteLater();
    }
    // The list has to be empty before the _ciz below, which would otherwise move the fields just
    // marked for deletion back into depo_.
    urunler_.clear();
    alan(QStringLiteral("indirim"))->metinAyarla(QStringLiteral("0"));
  } catch (...) {
    const QString m = ooo::hataYaDa(std::current_exception(), QStringLiteral("Gönderilemedi."));
    if (!ben) co_return;
    hata_ = m;
  }
  // Reached after success and failure alike, so the button becomes usable again either way.
  gonderiliyor_ = false;
  _ciz();
}

// Takes its own copy of the advert: the row that started it can vanish in a redraw while the
// question or the request is still open.
QCoro::Task<> ReklamVerKutusu::_durdur(Json reklam) {
  QPointer<ReklamVerKutusu> ben(this);
  const QString soru = ayar_ortak::metni(ayar_ortak::al(reklam, "baslik")) +
                       QStringLiteral(" durdurulsun mu? Kalan bütçe (") +
                       ooo::tlKurus(ayar_ortak::al(reklam, "kalan")) + QStringLiteral(") bakiyenize döner.");
  // The question names the remaining budget from the last answer. Without a yes nothing is sent
  // and nothing is redrawn.
  const bool evet = co_await ooo::onayla(this, soru);
  if (!ben || !evet) co_return;
  Json a = Json::object();
  a["f"] = json::ss(kod_);
  a["id"] = ayar_ortak::al(reklam, "id");
  try {
    const Json c = co_await Agac::rpc(QStringLiteral("firma_reklam_durdur"), a);
    if (!ben) co_return;
    // The answer replaces the whole state, so the redraw shows balance and list together as the
    // server now sees them.
    veri_ = ooo::harita(c);
  } catch (...) {
    const QString m = ooo::hataYaDa(std::current_exception(), QStringLiteral("Durdurulamadı."));
    if (!ben) co_return;
    hata_ = m;
  }
  _ciz();
}

// Rewrites only dependent texts and the button's state. It runs on each keystroke in a watched
// field, so it must not call _ciz, which would take the field out from under the cursor.
void ReklamVerKutusu::_guncelle() {
  // The fields report their first texts while they are still being made.
  if (alanlar_.size() < 7) return;
  const QString butce = alan(QStringLiteral("butce"))->metin();
  const QString ucret = alan(QStringLiteral("ucret"))->metin();
  // Null while the form is closed, as is the button below, because _ciz clears both and only _form
  // sets them.
  if (QLabel *t = tahmin_)
    t->setText(QStringLiteral("Tahmin: bu bütçeyle yaklaşık <b>") +
               QString::number(reklam_ver::tahmin(butce, ucret)) +
               QStringLiteral("</b> izleme. Süre 15 sn. Bütçe şimdi bakiyenizden ayrılır; reddedilirse ya da "
                              "durdurursanız kalan geri döner."));
  if (QPushButton *g = gonder_) {
    g->setText(QStringLiteral("Reklamı gönder (") + ooo::tlKurus(Json(reklam_ver::sayi(butce))) +
               QLatin1Char(')'));
    // A title of blanks counts as empty.
    g->setEnabled(!gonderiliyor_ && !alan(QStringLiteral("baslik"))->metin().trimmed().isEmpty());
  }
  const double genel = reklam_ver::sayi(alan(QStringLiteral("indirim"))->metin());
  for (const auto &[id, k] : urunler_) {
    QLabel *l = indirimli_.value(id);
    // No label exists while the form is closed or when the product is not in the catalogue that
    // was read.
    if (!l) continue;
    const double kendi = reklam_ver::sayi(k->metin());
    // The product's own discount wins, and 0 means the general one. With own 0, general 10 and a
    // price of 200 the label shows "180,00 ₺"; with own 25 it shows "150,00 ₺".
    const double oran = kendi != 0 ? kendi : genel;
    const QVariant f = l->property("fiyat");
    // The price property is missing when the catalogue had no numeric price; then, or without a
    // discount, the label is hidden.
    if (f.isValid() && oran > 0) {
      l->setText(ooo::tlKurus(Json(f.toDouble() * (1 - oran / 100))));
      l->show();
    } else {
      l->clear();
      l->hide();
    }
  }
}

// Throws the body away and builds it again from the members. Any change that is more than a
// dependent text ends here.
void ReklamVerKutusu::_ciz() {
  // The fields have to move to depo_ before the body is emptied, or they would be cleared together
  // with the form that borrowed them.
  for (const auto &[a, k] : alanlar_) {
    k->hide();
    k->setParent(depo_);
  }
  for (const auto &[id, k] : urunler_) {
    k->hide();
    k->setParent(depo_);
  }
  ayar_ortak::temizle(govde_);
  // These point into the old body. They are reset so that _guncelle finds only what the new _form
  // registers.
  tahmin_.clear();
  gonder_.clear();
  indirimli_.clear();
  auto *dis = new QVBoxLayout(govde_);
  dis->setContentsMargins(0, 0, 0, 0);
  auto *kart = new ooo::AyarKarti({}, 20, 12, govde_);
  dis->addWidget(kart);
  QVBoxLayout *y = kart->duzen();
  QPointer<ReklamVerKutusu> ben(this);
  QList<QWidget *> sag;
  // Balance and minimum price appear only once an answer has arrived.
  if (veri_)
    sag << _reklamYazi(QStringLiteral("bakiye ") + ooo::tlKurus(ayar_ortak::al(*veri_, "bakiye")) +
                           QStringLiteral(" · izleme başına en az ") +
                           ooo::tlKurus(ayar_ortak::al(*veri_, "altUcret")),
                       nullptr, QStringLiteral("color:@metinIkincil;"), QStringLiteral("reklamBakiye"));
  auto *ac = ooo::markaDugme(
      formAcik_ ? QStringLiteral("Kapat") : QStringLiteral("+ Yeni reklam"),
      [ben] {
        // Reads the flag at the moment of the press, so the one button both opens and closes the
        // form.
        if (ben) ben->formAyarla(!ben->formAcik_);
      },
      true);
  ac->setObjectName(QStringLiteral("yeniReklam"));
  auto *bas = new QWidget(kart);
  auto *bs = new QHBoxLayout(bas);
  bs->setContentsMargins(0, 0, 0, 0);
  bs->addWidget(ooo::ayarBasligi(QStringLiteral("Reklam ver"), sag, bas), 1);
  ac->setParent(bas);
  bs->addWidget(ac, 0, Qt::AlignTop);
  y->addWidget(bas);
  const std::optional<QString> il = veri_ ? deger::doluYazi(ayar_ortak::al(*veri_, "il")) : std::nullopt;
  y->addWidget(_reklamYazi(
      QStringLiteral(
          "Reklamınız Velnora Çalışan'ı kullanan kurye, şoför, garson, mutfak, kasa, depo çalışanlarına "
          "gösterilir (bölgesel: ") +
          il.value_or(QStringLiteral("işletmenizin ili")) +
          QStringLiteral(
              "; ulusal: herkes). Her izlemede izleme ücreti bütçenizden düşer; bütçe bitince durur, "
              "durdurursanız kalan iade edilir. Yayın öncesi onaydan geçer. Kendi çalışanlarınıza "
              "gösterilmez. Ürün seçip yüzde indirim yazarsanız reklamda indirimli fiyatla listelenir."),
      kart, QStringLiteral("color:@metinIkincil;"), QStringLiteral("reklamAciklama")));
  y->addWidget(_reklamYazi(
      QStringLiteral(
          "<b>Reklam bedeli Velnora İşletme'ye gelir olmaz.</b> Ödediğiniz bütçe uygulama içinde kalır: her "
          "izlemenin yarısı izleyen çalışana ödenir, kalanı iç reklam havuzunda birikir; dönem sonunda vergi "
          "(tevkifat, KDV, kurumlar) ve sunucu gideri düşüldükten sonra kalan tutar reklam veren "
          "işletmelerin bakiyesine dağıtılır. Velnora İşletme yalnız dış reklam verenlerden gelir elde "
          "eder."),
      kart,
      QStringLiteral(
          "background:@basariZemin;color:@basariKoyu;font-size:12pt;border-radius:8px;padding:8px;"),
      QStringLiteral("gelirNotu"), Qt::RichText));
  if (!hata_.isEmpty())
    y->addWidget(
        _reklamYazi(hata_, kart, QStringLiteral("color:@hata;font-size:14pt;"), QStringLiteral("hata")));
  if (formAcik_) y->addWidget(_form(kart));
  if (veri_ && !ooo::haritaListesi(ayar_ortak::al(*veri_, "reklamlar")).isEmpty()) y->addWidget(_liste(kart));
  // Has to come last: _form leaves the estimate and the discounted prices empty and the button
  // without its amount, and this call fills them.
  _guncelle();
}

// Lays out the form from the members and borrows the lasting fields from depo_. Combo boxes and
// check boxes are new each time, so each takes its state from a member and writes every choice
// back to it.
QWidget *ReklamVerKutusu::_form(QWidget *ust) {
  auto *panel = new QFrame(ust);
  panel->setObjectName(QStringLiteral("reklamFormu"));
  renk::stilVer(panel, QStringLiteral("QFrame#reklamFormu{border:1px solid @kenar;border-radius:8px;}"));
  auto *y = new QVBoxLayout(panel);
  y->setContentsMargins(12, 12, 12, 12);
  y->setSpacing(10);
  QPointer<ReklamVerKutusu> ben(this);
  const std::optional<QString> il = veri_ ? deger::doluYazi(ayar_ortak::al(*veri_, "il")) : std::nullopt;

  auto *kapsam = new QComboBox;
  kapsam->setObjectName(QStringLiteral("kapsam"));
  kapsam->addItem(il ? QStringLiteral("Bölgesel (") + *il + QLatin1Char(')')
                     : QStringLiteral("Bölgesel (adresinizde il yok)"),
                  QStringLiteral("bolgesel"));
  kapsam->addItem(QStringLiteral("Ulusal (Türkiye)"), QStringLiteral("ulusal"));
  // Without a province the regional entry stays visible, with the reason in its text, but cannot
  // be picked.
  if (!il)
    if (auto *m = qobject_cast<QStandardItemModel *>(kapsam->model())) m->item(0)->setEnabled(false);
  // The indexes follow the order of the two addItem calls above.
  kapsam->setCurrentIndex(kapsam_ == QLatin1String("ulusal") ? 1 : 0);
  // activated fires for the user's choice only, so setting the index above does not write back
  // into kapsam_.
  connect(kapsam, &QComboBox::activated, this, [ben, kapsam](int i) {
    if (ben) ben->kapsam_ = kapsam->itemData(i).toString();
  });
  y->addWidget(new ooo::IkiSutun(_etiketli(QStringLiteral("Başlık"), alan(QStringLiteral("baslik")), nullptr),
                                 _etiketli(QStringLiteral("Kapsam"), kapsam, nullptr), 700, panel));
  y->addWidget(_etiketli(QStringLiteral("Metin"), alan(QStringLiteral("metin")), panel));
  ooo::AyarKutusu *baglanti = alan(QStringLiteral("baglanti"));
  const bool dogrulanmis = veri_ && ayar_ortak::dogru(ayar_ortak::al(*veri_, "dogrulanmis"));
  // Set on every draw, since the field itself outlives the form: it is locked until an answer
  // marks the business as verified and opens with the redraw that follows.
  baglanti->setEnabled(dogrulanmis);
  QLabel *levha = nullptr;
  // The note waits for the answer, so it does not appear while the state is still unknown.
  if (veri_ && !dogrulanmis)
    levha = _reklamYazi(QStringLiteral("(vergi levhası onayı gerekir)"), nullptr,
                        QStringLiteral("color:@uyariKoyu;font-size:11pt;"), QStringLiteral("levhaNotu"));
  y->addWidget(
      new ooo::IkiSutun(_etiketli(QStringLiteral("Görsel adresi"), alan(QStringLiteral("gorsel")), nullptr),
                        _etiketli(QStringLiteral("Bağlantı"), baglanti, nullptr, levha), 700, panel));

  // Products.
  QFrame *urunler = _gri(panel, QStringLiteral("reklamUrunleri"));
  auto *uy = static_cast<QVBoxLayout *>(urunler->layout());
  auto *ubas =
      _reklamYazi(QStringLiteral("Ürünler ve indirim <span>(seçilenler reklamda indirimli fiyatla; en çok "
                                 "20)</span>"),
                  urunler, QStringLiteral("font-weight:600;"), {}, Qt::RichText);
  uy->addWidget(ubas);
  auto *genel = new QWidget(urunler);
  auto *gy = new QHBoxLayout(genel);
  gy->setContentsMargins(0, 0, 0, 0);
  gy->addWidget(_reklamYazi(QStringLiteral("Genel indirim % "), genel));
  ooo::AyarKutusu *gi = alan(QStringLiteral("indirim"));
  // This field is lent by hand instead of through _etiketli, so it needs the same setParent and
  // show.
  gi->setParent(genel);
  gi->setFixedWidth(72);
  gi->show();
  gy->addWidget(gi);
  gy->addStretch();
  uy->addWidget(genel);
  auto *alanKaydir = new QScrollArea(urunler);
  alanKaydir->setObjectName(QStringLiteral("katalog"));
  alanKaydir->setWidgetResizable(true);
  alanKaydir->setFrameShape(QFrame::NoFrame);
  alanKaydir->setMaximumHeight(224);
  auto *liste = new QWidget;
  auto *ly = new QVBoxLayout(liste);
  ly->setContentsMargins(0, 0, 0, 0);
  ly->setSpacing(2);
  if (katalog_.isEmpty())
    ly->addWidget(_reklamYazi(QStringLiteral("Ürün listeniz boş (Ürünler sayfasından ekleyin)."), liste,
                              QStringLiteral("color:@metinIkincil;font-size:12pt;"),
                              QStringLiteral("katalogBos")));
  for (const Json &kat : katalog_) {
    ly->addWidget(_reklamYazi(ayar_ortak::metni(ayar_ortak::al(kat, "kategori")), liste,
                              QStringLiteral("color:@metinIkincil;font-size:11pt;")));
    for (const Json &u : ooo::haritaListesi(ayar_ortak::al(kat, "urunler"))) {
      // The id cut to a whole number is the key that ties together the row, its entry in urunler_
      // and its label in indirimli_.
      const qint64 id = qint64(std::trunc(ooo::sayiCozGercek(ayar_ortak::al(u, "id"))));
      ooo::AyarKutusu *alanU = nullptr;
      // A field found here means the product is selected, which decides both the tick and whether
      // the row shows a discount.
      for (const auto &[i, k] : urunler_)
        if (i == id) alanU = k;
      auto *satir = new QWidget(liste);
      satir->setObjectName(QStringLiteral("urun:") + QString::number(id));
      auto *sy = new QHBoxLayout(satir);
      sy->setContentsMargins(0, 0, 0, 0);
      sy->setSpacing(6);
      const Json &fiyat = ayar_ortak::al(u, "fiyat");
      QString ad = ayar_ortak::metni(ayar_ortak::al(u, "ad"));
      if (fiyat.is_number()) ad += QStringLiteral(" · ") + ooo::tlKurus(fiyat);
      auto *c = new QCheckBox(ad, satir);
      c->setObjectName(QStringLiteral("sec"));
      c->setChecked(alanU != nullptr);
      connect(c, &QCheckBox::toggled, this, [ben, id](bool a) {
        if (!ben) return;
        // urunSec redraws the form and so removes the very check box whose signal is still
        // running. Queuing the call lets the signal finish first.
        QMetaObject::invokeMethod(
            ben,
            [ben, id, a] {
              if (ben) ben->urunSec(id, a);
            },
            Qt::QueuedConnection);
      });
      sy->addWidget(c);
      if (alanU) {
        alanU->setParent(satir);
        alanU->show();
        sy->addWidget(alanU);
        sy->addWidget(_reklamYazi(QStringLiteral("%"), satir));
        auto *ind = _reklamYazi(QString(), satir, QStringLiteral("font-weight:bold;color:@basariKoyu;"),
                                QStringLiteral("indirimli:") + QString::number(id));
        ind->setWordWrap(false);
        // The bare number is kept beside the label, so _guncelle can work out the discounted price
        // without searching the catalogue again.
        if (fiyat.is_number()) ind->setProperty("fiyat", fiyat.get<double>());
        indirimli_.insert(id, ind);
        sy->addWidget(ind);
      }
      sy->addStretch();
      ly->addWidget(satir);
    }
  }
  ly->addStretch();
  alanKaydir->setWidget(liste);
  uy->addWidget(alanKaydir);
  y->addWidget(urunler);

  // Target.
  QFrame *hedef = _gri(panel, QStringLiteral("reklamHedefi"));
  auto *hy = static_cast<QVBoxLayout *>(hedef->layout());
  hy->addWidget(
      _reklamYazi(QStringLiteral("Hedef (boş: herkes)"), hedef, QStringLiteral("font-weight:600;")));
  auto *cipler = new QWidget(hedef);
  auto *cy = new ogeler::AkisDuzeni(cipler, 6);
  cy->setContentsMargins(0, 0, 0, 0);
  for (const auto &[anahtar, etiket] : _reklamIsTurleri()) {
    auto *c = new QCheckBox(etiket, cipler);
    c->setObjectName(QStringLiteral("isTuru:") + anahtar);
    c->setChecked(isTurleri_.contains(anahtar));
    renk::stilVer(c, QStringLiteral("QCheckBox{background:@yuzey;border:1px solid @kenar;border-radius:12px;"
                                    "padding:2px 8px;}"));
    connect(c, &QCheckBox::toggled, this, [ben, k = anahtar](bool a) {
      if (!ben) return;
      // Removing first keeps each key in the list at most once. No redraw is needed, as the box
      // already shows its own state.
      ben->isTurleri_.removeAll(k);
      if (a) ben->isTurleri_ << k;
    });
    cy->addWidget(c);
  }
  auto *cins = new QComboBox(cipler);
  cins->setObjectName(QStringLiteral("cinsiyet"));
  cins->addItem(QStringLiteral("Kadın + erkek"), QString());
  cins->addItem(QStringLiteral("Kadın"), QStringLiteral("kadin"));
  cins->addItem(QStringLiteral("Erkek"), QStringLiteral("erkek"));
  // findData gives -1 for a value that is not offered; the maximum turns that into the first
  // entry, both genders.
  cins->setCurrentIndex(std::max(0, cins->findData(cinsiyet_)));
  connect(cins, &QComboBox::activated, this, [ben, cins](int i) {
    if (ben) ben->cinsiyet_ = cins->itemData(i).toString();
  });
  cy->addWidget(cins);
  hy->addWidget(cipler);
  y->addWidget(hedef);

  auto *ucretNotu = _reklamYazi(QStringLiteral("yüksek ücret listede üste çıkar"), nullptr,
                                QStringLiteral("color:@metinIkincil;font-size:11pt;"));
  y->addWidget(new ooo::IkiSutun(
      _etiketli(QStringLiteral("Bütçe (₺, en az 50)"), alan(QStringLiteral("butce")), nullptr),
      _etiketli(QStringLiteral("İzleme başına ücret (₺)"), alan(QStringLiteral("ucret")), nullptr, ucretNotu),
      700, panel));
  tahmin_ = _reklamYazi(QString(), panel, QStringLiteral("font-size:12pt;"), QStringLiteral("tahmin"),
                        Qt::RichText);
  y->addWidget(tahmin_);
  auto *dugmeler = new QWidget(panel);
  auto *dy = new QHBoxLayout(dugmeler);
  dy->setContentsMargins(0, 0, 0, 0);
  auto *gonder = ooo::markaDugme(QStringLiteral("Reklamı gönder"), [ben] {
    if (ben) ben->_ver();
  });
  gonder->setObjectName(QStringLiteral("reklamGonder"));
  // Kept so that _guncelle can write the amount on the button and enable it only with a title and
  // no request under way.
  gonder_ = gonder;
  gonder->setParent(dugmeler);
  dy->addWidget(gonder);
  auto *vazgec = ooo::cerceveliDugme(QStringLiteral("Vazgeç"), [ben] {
    // Cancelling only closes the form; what was typed is there when it opens again.
    if (ben) ben->formAyarla(false);
  });
  vazgec->setObjectName(QStringLiteral("reklamVazgec"));
  vazgec->setParent(dugmeler);
  dy->addWidget(vazgec);
  dy->addStretch();
  y->addWidget(dugmeler);
  return panel;
}

// Needs veri_ to be set, since it reads it unchecked; _ciz calls it only with an answer that holds
// at least one advert.
QWidget *ReklamVerKutusu::_liste(QWidget *ust) {
  auto *w = new QWidget(ust);
  w->setObjectName(QStringLiteral("reklamListesi"));
  auto *y = new QVBoxLayout(w);
  y->setContentsMargins(0, 0, 0, 0);
  y->setSpacing(6);
  QPointer<ReklamVerKutusu> ben(this);
  const QList<Json> l = ooo::haritaListesi(ayar_ortak::al(*veri_, "reklamlar"));
  for (int i = 0; i < l.size(); ++i) {
    const Json r = l[i];
    if (i > 0) y->addWidget(ayar_ortak::cizgi(w));
    const bool aktif = ayar_ortak::dogru(ayar_ortak::al(r, "aktif"));
    auto *s = new QWidget(w);
    s->setObjectName(QStringLiteral("reklam:") + ayar_ortak::metni(ayar_ortak::al(r, "id")));
    auto *sy = new QHBoxLayout(s);
    sy->setContentsMargins(0, 0, 0, 0);
    auto *metin = new QWidget(s);
    auto *my = new QVBoxLayout(metin);
    my->setContentsMargins(0, 0, 0, 0);
    my->setSpacing(2);
    // An advert that is not running gets a faded first line.
    const QString soluk = aktif ? QString() : QStringLiteral("color:@metinSonuk;");
    // The line is rich text for the bold title, so the title and the status, which can hold a
    // typed note, are escaped.
    my->addWidget(_reklamYazi(QStringLiteral("<b>") +
                                  ayar_ortak::metni(ayar_ortak::al(r, "baslik")).toHtmlEscaped() +
                                  QStringLiteral("</b> · ") + reklam_ver::durumMetni(r).toHtmlEscaped(),
                              metin, soluk, QStringLiteral("ilkSatir"), Qt::RichText));
    my->addWidget(_reklamYazi(reklam_ver::rakamlar(r), metin,
                              QStringLiteral("color:@metinIkincil;font-size:12pt;"),
                              QStringLiteral("ikinciSatir")));
    sy->addWidget(metin, 1);
    // Only a running advert can be stopped, so the others get no button.
    if (aktif) {
      auto *d = ooo::cerceveliDugme(
          QStringLiteral("Durdur"),
          [ben, r] {
            // The lambda holds its own copy of the advert, so a replaced veri_ does not affect it.
            if (ben) ben->_durdur(r);
          },
          QStringLiteral("hataMetin"), true, s);
      d->setObjectName(QStringLiteral("durdur"));
      sy->addWidget(d, 0, Qt::AlignTop);
    }
    y->addWidget(s);
  }
  return w;
}
