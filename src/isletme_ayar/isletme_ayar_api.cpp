/*
 * Shows a business's API keys and lets the user make, copy and revoke them. The coroutines and
 * button handlers change the members, then call ciz(), which empties the body and builds it again
 * from those members; the name field alone is kept between draws. _yukle fills the list, while
 * _olustur and _iptal change keys on the backend and then run _yukle again. Each of the three
 * takes a QPointer to the box before its first wait and tests it afterwards, because the box may
 * be destroyed while the answer is on its way.
 */
#include "isletme_ayar/isletme_ayar_api.h"

#include <QClipboard>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "isletme_ayar/isletme_ayar_arka.h"
#include "ortak/ayar_parcalari/isletme_ayar_odeme_ortak.h"
#include "ortak/ogeler/akis_duzeni.h"
#include "ortak/ogeler/alan_denetimi.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "ortak/ogeler/renk.h"
#include "ortak/ogeler/rol.h"
#include "tema/tema.h"
#include "veri/api_anahtarlari.h"
#include "zemvar/paketler.h"

namespace {

// The format is fixed to plain text, so a key name or an error text holding "<b>" shows as typed
// and is not read as markup.
QLabel *apiYazi(const QString &m, QWidget *ust, const QString &ad = {}) {
  auto *l = new QLabel(m, ust);
  l->setTextFormat(Qt::PlainText);
  l->setWordWrap(true);
  if (!ad.isEmpty()) l->setObjectName(ad);
  return l;
}

// A missing, zero or negative time gives a dash, so a key without a last use does not show a date
// at the start of 1970.
QString apiZamani(const std::optional<qint64> &ms) {
  if (!ms || *ms <= 0) return QStringLiteral("—");
  return tema::tarihMetni(*ms) + QLatin1Char(' ') + tema::saatMetni(*ms);
}

// An error without a text of its own gets a general one: ciz() draws no error line for an empty
// hata_, so the failure would go unseen.
QString apiHatasi(std::exception_ptr h) {
  const QString m = paketler::hataMetni(h);
  return m.isEmpty() ? QStringLiteral("Yapılamadı.") : m;
}

// The interface's address, selectable, after its label.
QWidget *apiAdresSatiri(QWidget *ic) {
  auto *adresSatiri = new QWidget(ic);
  auto *ad = new ogeler::AkisDuzeni(adresSatiri, 6);
  ad->setContentsMargins(0, 0, 0, 0);
  auto *ae = apiYazi(QStringLiteral("API adresi: "), adresSatiri);
  ae->setWordWrap(false);
  ogeler::rol(ae, ogeler::Rol::ikincil, QStringLiteral("font-size:12pt;"));
  ad->addWidget(ae);
  auto *adres = apiYazi(api_anahtarlari::arayuzAdresi(), adresSatiri, QStringLiteral("adres"));
  // Without wrapping the address stays on one line, and the mouse can select it in one stroke.
  adres->setWordWrap(false);
  adres->setTextInteractionFlags(Qt::TextSelectableByMouse);
  ogeler::rol(
      adres, ogeler::Rol::zemin,
      QStringLiteral("font-family:Consolas,monospace;font-size:12pt;padding:2px 6px;border-radius:4px;"));
  ad->addWidget(adres);

  return adresSatiri;
}

}  // namespace

// The order matters: ciz() uses govde_, ad_ and denetim_, so all three are made before it runs.
// The first draw finds no list and shows the reading state; _yukle is started without being
// awaited and draws again once its answer arrives.
ApiAnahtarlariKutusu::ApiAnahtarlariKutusu(QString kod, QWidget *ust) : QWidget(ust), kod_(std::move(kod)) {
  setObjectName(QStringLiteral("ApiAnahtarlariKutusu"));
  auto *dis = new QVBoxLayout(this);
  dis->setContentsMargins(0, 0, 0, 0);
  auto *ic = new QWidget;
  govde_ = new QVBoxLayout(ic);
  govde_->setContentsMargins(0, 0, 0, 0);
  govde_->setSpacing(12);
  dis->addWidget(new Bolum(QStringLiteral("API anahtarları"), ic, {}, this));
  ad_ = new QLineEdit;
  ad_->setObjectName(QStringLiteral("anahtarAdi"));
  ad_->setPlaceholderText(QStringLiteral("Anahtar adı (ör. Kasa bilgisayarı)"));
  ad_->setMaxLength(60);
  ad_->setFixedWidth(240);
  connect(ad_, &QLineEdit::returnPressed, this, [this] {
    // The Return key does not pass through the button, so the two conditions that disable the
    // button in _olusturSatiri are tested here again.
    if (!mesgul_ && etkinSayisi() < api_anahtarlari::enCokEtkin) bilesenler::arkada(_olustur(), this);
  });
  // A key is made only with a name: the message lies under the row.
  denetim_ = new AlanDenetimi(this);
  denetim_->ekle(ad_, alan_denetimi::gerekliKurali(), false);
  ciz();
  _yukle();
}

ApiAnahtarlariKutusu::~ApiAnahtarlariKutusu() { unut(); }

// Counts only the active keys: three keys with one revoked give 2. Before the list has been read
// the result is 0, so the limit does not hold the button back yet.
int ApiAnahtarlariKutusu::etkinSayisi() const {
  int n = 0;
  if (anahtarlar_)
    for (const isletme_ayar_arka::ApiAnahtari &a : *anahtarlar_)
      if (a.aktif) ++n;
  return n;
}

// Drops the key together with the copied mark, so the next key's button starts as "Kopyala" again.
// It draws nothing: _olustur and kapat redraw after it, and the destructor needs no redraw.
void ApiAnahtarlariKutusu::unut() {
  if (yeni_) yeni_->fill(QChar(u'\0'));
  yeni_.reset();
  kopyalandi_ = false;
}

// Reads the list and redraws. A failure leaves anahtarlar_ as it was: after a first read the
// reading line shows the error, after a later one the old table stays with the error below it.
QCoro::Task<> ApiAnahtarlariKutusu::_yukle() {
  QPointer<ApiAnahtarlariKutusu> ben(this);
  QList<isletme_ayar_arka::ApiAnahtari> l;
  try {
    l = co_await isletme_ayar_arka::apiAnahtarlari(kod_);
  } catch (...) {
    const QString h = paketler::hataMetni(std::current_exception());
    // The error text is taken into a local first; hata_ may be written only after the box is known
    // to be alive.
    if (!ben) co_return;
    hata_ = h;
    ciz();
    co_return;
  }
  if (!ben) co_return;
  // From here on the optional holds a value, which tells "no keys" (an empty list) apart from "not
  // read yet".
  anahtarlar_ = std::move(l);
  ciz();
}

QCoro::Task<> ApiAnahtarlariKutusu::_olustur() {
  // A second start during a running creation ends here, and so does a name that fails the required
  // rule.
  if (mesgul_ || !denetim_->denetle()) co_return;
  QPointer<ApiAnahtarlariKutusu> ben(this);
  mesgul_ = true;
  hata_.clear();
  // The name is read before the redraw and the wait, so typing during the call does not change
  // what is sent.
  const QString ad = ad_->text().trimmed();
  const QString kod = kod_;
  // Drawn with mesgul_ set, so the create and revoke buttons are disabled while the call runs.
  ciz();
  try {
    QString anahtar = co_await api_anahtarlari::olustur(kod, ad);
    if (!ben) {
      // The box is gone and nobody can be shown the key, so its text is overwritten before the
      // coroutine ends.
      anahtar.fill(QChar(u'\0'));
      co_return;
    }
    // An earlier key may still be on show; it is dropped before the new one takes its place.
    unut();
    yeni_ = std::move(anahtar);
    ad_->clear();
    mesgul_ = false;
    // The key is drawn before the list is read again, so the user sees it without waiting for that
    // read. _yukle catches its own errors, so a failed reread does not count as a failed creation.
    ciz();
    co_await _yukle();
  } catch (...) {
    const QString h = apiHatasi(std::current_exception());
    if (!ben) co_return;
    hata_ = h;
  }
  if (!ben) co_return;
  // Success and failure both end here; after a failure this is what enables the buttons again.
  mesgul_ = false;
  ciz();
}

// The key is taken by value: a reload may replace anahtarlar_ while the question is open, and a
// reference into the list would then dangle.
QCoro::Task<> ApiAnahtarlariKutusu::_iptal(isletme_ayar_arka::ApiAnahtari anahtar) {
  QPointer<ApiAnahtarlariKutusu> ben(this);
  const QString soru = QStringLiteral("\"") + anahtar.ad +
                       QStringLiteral("\" anahtarı iptal edilsin mi? Bu anahtarla gönderim hemen durur.");
  const bool evet = co_await bilesenler::onayIste(this, soru, QStringLiteral("İptal et"), true);
  if (!ben || !evet) co_return;
  hata_.clear();
  ciz();
  const Json id = anahtar.id;
  try {
    co_await api_anahtarlari::iptal(kod_, id);
    if (!ben) co_return;
    // The list is read again rather than changed in place, so the row shows the state the backend
    // holds.
    co_await _yukle();
  } catch (...) {
    const QString h = apiHatasi(std::current_exception());
    if (!ben) co_return;
    hata_ = h;
    ciz();
  }
}

void ApiAnahtarlariKutusu::kopyala() {
  if (!yeni_) return;
  QGuiApplication::clipboard()->setText(*yeni_);
  // The redraw turns the button's text into "Kopyalandı ✓".
  kopyalandi_ = true;
  ciz();
}

void ApiAnahtarlariKutusu::kapat() {
  // With yeni_ empty, the following ciz() leaves the whole panel out.
  unut();
  ciz();
}

// The new key, shown once: the warning, the key, "Kopyala" and "Kapat".
QWidget *ApiAnahtarlariKutusu::_yeniAnahtarPaneli(QWidget *ic) {
  // yeni_ must hold a value here, as it is dereferenced without a test; ciz() makes sure of that.
  auto *panel = new QFrame(ic);
  panel->setObjectName(QStringLiteral("yeniAnahtar"));
  ogeler::rol(panel, ogeler::Rol::uyariKutusu, QStringLiteral("#yeniAnahtar{border-radius:8px;}"));
  auto *py = new QVBoxLayout(panel);
  py->setContentsMargins(12, 10, 12, 10);
  auto *u = apiYazi(
      QStringLiteral("Yeni anahtarınız: şimdi kopyalayın, bu sayfadan çıkınca bir daha gösterilmez."), panel);
  renk::stilVer(u, QStringLiteral("font-weight:500;"));
  py->addWidget(u);
  auto *satir = new QWidget(panel);
  auto *sd = new ogeler::AkisDuzeni(satir, 8);
  sd->setContentsMargins(0, 0, 0, 0);
  auto *k = apiYazi(*yeni_, satir, QStringLiteral("anahtar"));
  k->setWordWrap(false);
  k->setTextInteractionFlags(Qt::TextSelectableByMouse);
  ogeler::rol(
      k, ogeler::Rol::yuzey,
      QStringLiteral("font-family:Consolas,monospace;font-size:12pt;padding:4px 8px;border-radius:4px;"));
  sd->addWidget(k);
  QPushButton *kop = isletme_ayar_odeme_ortak::markaDugme(
      kopyalandi_ ? QStringLiteral("Kopyalandı ✓") : QStringLiteral("Kopyala"), [this] { kopyala(); }, true,
      satir);
  kop->setObjectName(QStringLiteral("kopyala"));
  sd->addWidget(kop);
  QPushButton *kap = isletme_ayar_odeme_ortak::cerceveliDugme(
      QStringLiteral("Kapat"), [this] { kapat(); }, {}, true, satir);
  kap->setObjectName(QStringLiteral("kapat"));
  sd->addWidget(kap);
  py->addWidget(satir);
  return panel;
}

// The keys' table: a header row, then a row per key with "İptal et" for an
// active one and "iptal edildi" for a revoked one.
QWidget *ApiAnahtarlariKutusu::_anahtarTablosu(QWidget *ic) {
  // Needs a list that has been read: ciz() comes here only when anahtarlar_ holds at least one
  // key.
  auto *tablo = new QWidget(ic);
  tablo->setObjectName(QStringLiteral("anahtarTablosu"));
  auto *g = new QGridLayout(tablo);
  g->setContentsMargins(0, 0, 0, 0);
  g->setHorizontalSpacing(12);
  g->setVerticalSpacing(6);
  const QStringList basliklar{QStringLiteral("Ad"), QStringLiteral("Anahtar"), QStringLiteral("Oluşturma"),
                              QStringLiteral("Son kullanım"), QString()};
  for (int i = 0; i < basliklar.size(); ++i) {
    auto *b = apiYazi(basliklar[i], tablo);
    ogeler::rol(b, ogeler::Rol::ikincil);
    g->addWidget(b, 0, i);
  }
  // Row 0 holds the headers, so the keys start at row 1.
  int r = 1;
  for (const isletme_ayar_arka::ApiAnahtari &a : *anahtarlar_) {
    const bool aktif = a.aktif;
    const QString &ipucu = a.ipucu;
    auto hucre = [&](const QString &m, const QString &olcu) {
      auto *l = apiYazi(m, tablo);
      l->setWordWrap(false);
      ogeler::rol(l, aktif ? ogeler::Rol::metin : ogeler::Rol::ikincil, olcu);
      return l;
    };
    g->addWidget(hucre(a.ad, QStringLiteral("font-weight:500;")), r, 0);
    g->addWidget(
        hucre(ipucu.isEmpty() ? QStringLiteral("—")
                              : QString::fromLatin1(api_anahtarlari::onEk) + QStringLiteral("…") + ipucu,
              QStringLiteral("font-family:Consolas,monospace;font-size:12pt;")),
        r, 1);
    g->addWidget(hucre(apiZamani(a.olusturma), {}), r, 2);
    g->addWidget(hucre(apiZamani(a.sonKullanim), {}), r, 3);
    if (aktif) {
      QPushButton *b = isletme_ayar_odeme_ortak::cerceveliDugme(
          QStringLiteral("İptal et"), [this, a] { bilesenler::arkada(_iptal(a), this); },
          ogeler::Rol::saydamHataCizgili, true, tablo);
      b->setObjectName(QStringLiteral("iptal"));
      b->setEnabled(!mesgul_);
      g->addWidget(b, r, 4);
    } else {
      auto *l = apiYazi(QStringLiteral("iptal edildi"), tablo, QStringLiteral("iptalEdildi"));
      l->setWordWrap(false);
      ogeler::rol(l, ogeler::Rol::ikincil, QStringLiteral("font-size:12pt;"));
      g->addWidget(l, r, 4);
    }
    ++r;
  }
  g->setColumnStretch(3, 1);
  return tablo;
}

// The name field and "Yeni anahtar oluştur", with the limit note once it is reached.
QWidget *ApiAnahtarlariKutusu::_olusturSatiri(QWidget *ic) {
  auto *olusturSatiri = new QWidget(ic);
  auto *od = new ogeler::AkisDuzeni(olusturSatiri, 8);
  od->setContentsMargins(0, 0, 0, 0);
  // The kept field joins the new row; ciz() has taken it out of the old one before.
  ad_->setParent(olusturSatiri);
  od->addWidget(ad_);
  const bool dolu = etkinSayisi() >= api_anahtarlari::enCokEtkin;
  QPushButton *yeni = isletme_ayar_odeme_ortak::markaDugme(
      QStringLiteral("Yeni anahtar oluştur"), [this] { bilesenler::arkada(_olustur(), this); }, true,
      olusturSatiri);
  yeni->setObjectName(QStringLiteral("olustur"));
  yeni->setEnabled(!mesgul_ && !dolu);
  od->addWidget(yeni);
  if (dolu) {
    auto *n =
        apiYazi(QStringLiteral("En çok 5 etkin anahtar olabilir."), olusturSatiri, QStringLiteral("sinir"));
    n->setWordWrap(false);
    ogeler::rol(n, ogeler::Rol::ikincil, QStringLiteral("font-size:12pt;"));
    od->addWidget(n);
  }
  // Changing a widget's parent hides it in Qt, so the field must be shown again after each redraw.
  ad_->show();
  return olusturSatiri;
}

// Rebuilds the body from the members, top to bottom, so it can be called after any change of
// state.
void ApiAnahtarlariKutusu::ciz() {
  // The name field outlives the redraws: it is taken out before the body goes.
  ad_->setParent(nullptr);
  bilesenler::duzeniBosalt(govde_);
  QWidget *ic = govde_->parentWidget();

  auto *bilgi =
      apiYazi(QStringLiteral("Kasa programınız paket siparişlerini bu anahtarla doğrudan Velnora İşletme'ye "
                             "gönderir. Anahtar bir şifre gibidir: yalnız programınıza girin, kimseyle "
                             "paylaşmayın. Anahtar yalnız oluşturulduğunda bir kez gösterilir."),
              ic, QStringLiteral("bilgi"));
  ogeler::rol(bilgi, ogeler::Rol::ikincil);
  govde_->addWidget(bilgi);

  govde_->addWidget(apiAdresSatiri(ic));

  if (yeni_) govde_->addWidget(_yeniAnahtarPaneli(ic));

  // Three cases: not read yet (the reading line, with its error and retry), read but empty, and a
  // table.
  if (!anahtarlar_) {
    auto *d = OkumaDurumu::cizilen(
        QStringLiteral("anahtarOkuma"), hata_, [this] { return _yukle(); }, this, ic);
    d->rolleriAyarla(ogeler::Rol::ikincil, ogeler::Rol::hata);
    govde_->addWidget(d);
  } else if (anahtarlar_->isEmpty()) {
    auto *d = apiYazi(QStringLiteral("Henüz anahtar yok."), ic, QStringLiteral("bos"));
    ogeler::rol(d, ogeler::Rol::ikincil);
    govde_->addWidget(d);
  } else {
    govde_->addWidget(_anahtarTablosu(ic));
  }

  govde_->addWidget(_olusturSatiri(ic));
  govde_->addWidget(denetim_->etiket(ad_, ic));

  // Without a list the reading line above already carries hata_, so the error is drawn here only
  // beside a list.
  if (anahtarlar_ && !hata_.isEmpty()) {
    auto *h = apiYazi(hata_, ic, QStringLiteral("hata"));
    ogeler::rol(h, ogeler::Rol::hata);
    govde_->addWidget(h);
  }
}
