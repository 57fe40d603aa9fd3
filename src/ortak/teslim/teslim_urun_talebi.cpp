/*
 * Lets a business type quantities for another firm's products and send them as one request. The
 * loaded products become rows of a quantity list, and each row borrows a field that is cached
 * under the item's id. An edit, a search or a clearing calls back into the page, which counts the
 * chosen rows again and updates the total and the send button. The list and the page share
 * positions: item i of the list is product i of the answer, and the total relies on that.
 */
#include "ortak/teslim/teslim_urun_talebi.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "ortak/teslim/teslim_firma_parca.h"
#include "ortak/teslim/teslim_hakedis_duzeni.h"
#include "ortak/teslim/teslim_ortak.h"
#include "tema/tema.h"

using ogeler::Rol;
using namespace teslim_firma;
using teslim_hakedis_duzeni::tlYaz;

namespace {
// Fields and rows are looked up by the id's text, so two ids with the same text share one field.
QString miktarAnahtari(const Json &id) { return teslim_ortak::yazi(id); }
// Zero and negative amounts count as not chosen.
bool miktarVar(const Json &n) { return json::gercek(n, 0) > 0; }
}  // namespace

// ---------------------------------------------------------------- MiktarListesi

MiktarListesi::MiktarListesi(std::function<void()> degisti, QWidget *ust)
    : QWidget(ust), degisti_(std::move(degisti)) {
  setObjectName(QStringLiteral("MiktarListesi"));
  auto *y = new QVBoxLayout(this);
  y->setContentsMargins(0, 0, 0, 0);
  y->setSpacing(8);
  arama_ = araKutusu(
      nullptr,
      [this](const QString &) {
        // Filter first, so that the owner's callback already finds the rows as the new search
        // leaves them.
        suz();
        if (degisti_) degisti_();
      },
      std::nullopt, QStringLiteral("Ara"), this);
  // Stays hidden until kalemlerAyarla gets more than 8 items.
  arama_->hide();
  y->addWidget(arama_);
  ic_ = new QWidget;
  ic_->setObjectName(QStringLiteral("miktarSatirlari"));
  icDuzen_ = new QVBoxLayout(ic_);
  icDuzen_->setContentsMargins(0, 0, 0, 0);
  icDuzen_->setSpacing(0);
  liste_ = cizgiliListe({ic_}, 384);
  y->addWidget(liste_);
}

// Makes a field at most once per id and keeps it hidden under the list itself until a row takes it
// in.
QLineEdit *MiktarListesi::alan(const Json &id) {
  const QString k = miktarAnahtari(id);
  if (QLineEdit *a = alanlar_.value(k)) return a;
  auto *a = new QLineEdit(this);
  a->setObjectName(QStringLiteral("miktar"));
  a->setPlaceholderText(QStringLiteral("0"));
  a->setAlignment(Qt::AlignRight);
  a->setFixedWidth(80);
  a->setStyleSheet(QStringLiteral("font-size:13px;padding:3px 6px;"));
  a->hide();
  connect(a, &QLineEdit::textChanged, this, [this] {
    // alanlariBosalt sets sessiz_ so that clearing many fields doesn't call back once for each.
    if (!sessiz_ && degisti_) degisti_();
  });
  alanlar_.insert(k, a);
  return a;
}

// Rebuilds every row but reuses the cached fields. A field whose id is no longer listed keeps its
// text, yet isn't counted, because secilenler walks only the current items.
void MiktarListesi::kalemlerAyarla(QList<Kalem> kalemler) {
  // The fields stay ours: take them out of the old rows first.
  for (QLineEdit *a : std::as_const(alanlar_)) {
    a->hide();
    a->setParent(this);
  }
  while (QLayoutItem *o = icDuzen_->takeAt(0)) {
    // Deleting a row deletes its children too; a field left inside would leave a dangling pointer
    // in alanlar_.
    if (QWidget *w = o->widget()) w->deleteLater();
    delete o;
  }
  satirlar_.clear();
  cizgiler_.clear();
  kalemler_ = std::move(kalemler);
  for (const Kalem &k : std::as_const(kalemler_)) {
    auto *s = new QWidget(ic_);
    s->setObjectName(QStringLiteral("miktarSatiri"));
    auto *sy = new QVBoxLayout(s);
    sy->setContentsMargins(0, 0, 0, 0);
    sy->setSpacing(0);
    auto *cizgi = new QFrame(s);
    cizgi->setFixedHeight(1);
    tema::stilVer(cizgi, QStringLiteral("background:@kenar;"));
    // One line per item, at the item's own index, which suz uses to reach it.
    cizgiler_ << cizgi;
    sy->addWidget(cizgi);
    auto *govde = new QWidget(s);
    auto *h = new QHBoxLayout(govde);
    h->setContentsMargins(12, 6, 12, 6);
    h->setSpacing(8);
    auto *ad = duzYazi(k.ad, Rol::metin, QStringLiteral("font-size:13px;"), QStringLiteral("ad"), govde);
    ad->setWordWrap(true);
    h->addWidget(ad);
    if (!k.kategori.isEmpty())
      h->addWidget(duzYazi(k.kategori, Rol::ikincil, QStringLiteral("font-size:12px;margin-left:8px;"),
                           QStringLiteral("kategori"), govde));
    h->addStretch(1);
    auto *sag = duzYazi(k.sag, Rol::ikincil, QStringLiteral("font-size:12px;"), QStringLiteral("sag"), govde);
    h->addWidget(sag);
    QLineEdit *a = alan(k.id);
    a->setParent(govde);
    a->show();
    h->addWidget(a);
    sy->addWidget(govde);
    icDuzen_->addWidget(s);
    satirlar_.insert(miktarAnahtari(k.id), s);
  }
  // Set before suz runs, because suz ignores the search text while the box is hidden.
  arama_->setVisible(kalemler_.size() > 8);
  suz();
}

// Only looks the field up and never makes one; an item without a field counts as 0.
Json MiktarListesi::miktar(const Json &id) const {
  const QLineEdit *a = alanlar_.value(miktarAnahtari(id));
  return a ? teslim_firma::sayi(a->text()) : Json(0);
}

// Gives positions in kalemler_, not ids.
QList<int> MiktarListesi::secilenler() const {
  QList<int> l;
  for (int i = 0; i < kalemler_.size(); ++i)
    if (miktarVar(miktar(kalemler_[i].id))) l << i;
  return l;
}

void MiktarListesi::alanlariBosalt() {
  sessiz_ = true;
  for (QLineEdit *a : std::as_const(alanlar_)) a->clear();
  sessiz_ = false;
  if (degisti_) degisti_();
}

// Asks for the row's own hidden flag; isVisible would also be false while the window around it
// isn't shown.
bool MiktarListesi::gorunur(const Json &id) const {
  const QWidget *s = satirlar_.value(miktarAnahtari(id));
  return s && !s->isHidden();
}

int MiktarListesi::gorunenSayisi() const {
  int n = 0;
  for (const QWidget *s : satirlar_)
    if (!s->isHidden()) ++n;
  return n;
}

// Shows the rows whose search text contains the typed text. A hidden search box counts as empty,
// so text left from a longer list can't hide rows of a short one.
void MiktarListesi::suz() {
  const QString yeni = kucuk(arama_->isHidden() ? QString() : arama_->text().trimmed());
  bool ilk = true;
  ic_->setUpdatesEnabled(false);
  // Showing or hiding a row of a shown list lays the whole list out at once;
  // with thousands of rows that is done once, after every row is set.
  icDuzen_->setEnabled(false);
  for (int i = 0; i < kalemler_.size(); ++i) {
    const bool gor = yeni.isEmpty() || kalemler_[i].aranan.contains(yeni);
    QWidget *s = satirlar_.value(miktarAnahtari(kalemler_[i].id));
    if (!s) continue;
    // Acts only when the row is in the opposite state, which spares needless show and hide work.
    if (s->isHidden() == gor) s->setVisible(gor);
    if (gor) {
      // The first shown row has no line above it: if rows 0 and 1 are filtered out, row 2 hides
      // its line and row 3 shows one.
      cizgiler_[i]->setVisible(!ilk);
      ilk = false;
    }
  }
  // The layout has to be enabled again before activate, since a disabled layout does nothing.
  icDuzen_->setEnabled(true);
  icDuzen_->invalidate();
  ic_->updateGeometry();
  icDuzen_->activate();
  ic_->setUpdatesEnabled(true);
  anahtar_ = yeni;
}

// ---------------------------------------------------------------- UrunTalebi

UrunTalebi::UrunTalebi(QString isletmeKodu, QString firmaKodu, QWidget *ust)
    : QWidget(ust), RpcDurumu(std::move(isletmeKodu)), firma_(std::move(firmaKodu)) {
  setObjectName(QStringLiteral("UrunTalebi"));
  auto *y = new QVBoxLayout(this);
  y->setContentsMargins(0, 0, 0, 0);
  QWidget *mesaj = mesajAlani(nullptr);
  liste_ = new MiktarListesi([this] { guncelle(); });
  gonder_ = markaDugme(QStringLiteral("Talep gönder"), [this] { [[maybe_unused]] auto t = gonder(); });
  gonder_->setObjectName(QStringLiteral("talepGonder"));
  ozet_ = duzYazi({}, Rol::metin, QStringLiteral("font-size:13px;"), QStringLiteral("ozet"));
  auto *alt = new QWidget;
  auto *ay = new QHBoxLayout(alt);
  ay->setContentsMargins(0, 0, 0, 0);
  ay->setSpacing(12);
  ay->addWidget(gonder_);
  ay->addWidget(ozet_);
  ay->addStretch(1);
  y->addWidget(beyazKutu({mesaj, baslikYazi(QStringLiteral("Ürün talep et")), liste_, alt}));
  guncelle();
  [[maybe_unused]] auto t = yukle();
}

QCoro::Task<> UrunTalebi::yukle() {
  QPointer<UrunTalebi> ben(this);
  Json a = json::nesne("h", json::ss(firma_));
  const auto s = co_await cagir(QStringLiteral("firma_satis_urunleri"), std::move(a));
  if (!ben) co_return;
  // A failed load gives an empty list, so urunler_ is set either way.
  urunleriAyarla(s ? teslim_firma::liste(s->veri) : Json::array());
}

// Builds exactly one row per product in the same order; skipping a product here would shift the
// prices that toplam reads.
void UrunTalebi::urunleriAyarla(Json urunler) {
  urunler_ = teslim_firma::liste(urunler);
  QList<MiktarListesi::Kalem> l;
  for (const Json &u : *urunler_) {
    MiktarListesi::Kalem k;
    k.id = json::uye(u, "id");
    k.ad = json::metin(json::uye(u, "ad"));
    k.kategori = json::uye(u, "kategori").is_string() ? json::metin(u["kategori"]) : QString();
    const QString barkod = json::uye(u, "barkod").is_string() ? json::metin(u["barkod"]) : QString();
    k.sag = tlYaz(json::uye(u, "fiyat"));
    k.aranan = kucuk(k.ad + QLatin1Char(' ') + k.kategori + QLatin1Char(' ') + barkod);
    l << k;
  }
  liste_->kalemlerAyarla(std::move(l));
  guncelle();
}

Json UrunTalebi::kalemler() const {
  Json l = Json::array();
  for (int i : liste_->secilenler()) {
    const auto &k = liste_->kalemler()[i];
    l.push_back(json::nesne("urunId", k.id, "adet", liste_->miktar(k.id)));
  }
  return l;
}

// Sums price times quantity over the chosen rows: 2 at 12.5 and 1 at 10 give 35.
double UrunTalebi::toplam() const {
  double t = 0;
  if (!urunler_) return 0;
  for (int i : liste_->secilenler()) {
    const auto &k = liste_->kalemler()[i];
    const double fiyat = json::gercek(teslim_ortak::sayi(json::uye((*urunler_)[size_t(i)], "fiyat")), 0);
    t += fiyat * json::gercek(liste_->miktar(k.id), 0);
  }
  return t;
}

void UrunTalebi::guncelle() {
  const int n = int(liste_->secilenler().size());
  gonder_->setEnabled(n > 0 && !mesgul_);
  ozet_->setVisible(n > 0);
  if (n > 0) ozet_->setText(QString::number(n) + QStringLiteral(" kalem · ") + tlYaz(Json(toplam())));
}

QCoro::Task<> UrunTalebi::gonder() {
  Json l = kalemler();
  if (l.empty() || mesgul_) co_return;
  QPointer<UrunTalebi> ben(this);
  // One request per press: the button waits for the answer.
  mesgul_ = true;
  guncelle();
  Json a = json::nesne("h", json::ss(firma_), "kalemler", std::move(l));
  std::optional<QString> basari =
      QStringLiteral("Talep gönderildi; karşı firmanın Siparişler'ine düştü, sizin Satın alma'nıza yazıldı.");
  const auto s = co_await cagir(QStringLiteral("firma_urun_talebi"), std::move(a), std::move(basari));
  if (!ben) co_return;
  // Reset before the fields are cleared, as clearing already runs guncelle.
  mesgul_ = false;
  // After a failure the quantities stay for another try, and the guncelle below turns the button
  // on again.
  if (s) liste_->alanlariBosalt();
  guncelle();
}
