/*
 * Lets the user draw an area on a map and see which pools cover it. A change of the pools
 * (havuzlariKoy) or of the drawing (alanAyarla) is followed by hesapla, which fills oranlar_, and
 * then by ciz, which reads oranlar_ for the ranking and the badges, so that order must hold. The
 * coroutines that read the pools, save the area and send a border request report through hata_ and
 * bilgi_, which ciz shows. The dialog may be deleted while they wait, so each checks a QPointer to
 * itself before it touches a member again.
 */
#include "ortak/teslim/teslim_alan_arama.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/rol.h"
#include "ortak/teslim/teslim_ortak.h"
#include "ortak/teslim/teslim_ortak_havuz.h"
#include "ortak/teslim/teslim_ortak_havuz_ekleri.h"
#include "ortak/teslim/teslim_sinir_istekleri.h"
#include "veri/ortak_havuz.h"
#include "zemvar/paketler.h"

using ogeler::Rol;
using teslim_ortak_havuz::yazi;

namespace teslim_havuz_alan {

// The limit of 99 is tested on the whole percent from yuzde, not on the share. ciz tests the same
// p < 99 for the badge's colour and for offering a request, so the three places must change
// together.
QString rozetYazisi(double oran) {
  const long long p = teslim_ortak_havuz::yuzde(oran);
  return p < 99 ? QStringLiteral("%") + QString::number(p) + QStringLiteral(" uyuşuyor")
                : QStringLiteral("Alanınızı tam kapsıyor");
}

AlanimlaAra::AlanimlaAra(QString kod, std::optional<Cokgen> ilk, std::function<void()> kaydedince,
                         Listele listele, QWidget *ust)
    : QDialog(ust),
      kod_(std::move(kod)),
      alan_(ilk ? *ilk : Cokgen()),
      kaydedince_(std::move(kaydedince)),
      listele_(std::move(listele)) {
  setObjectName(QStringLiteral("alanimlaAra"));
  setWindowTitle(QStringLiteral("Alanımı çizerek ara"));
  setModal(true);
  ogeler::rol(this, Rol::zemin);
  resize(1000, 760);
  const teslim_ortak_havuz::Cerceve c = teslim_ortak_havuz::pencereCercevesi(
      this, yazi(QStringLiteral("Alanımı çizerek ara"), nullptr, Rol::metin, 18, true),
      QStringLiteral("Kapat (Esc)"), 12);
  QScrollArea *kaydir = c.kaydir;
  QWidget *ic = c.ic;
  QVBoxLayout *d = c.duzen;
  // There may be no primary screen; the height then counts as 800, which gives a map of 440
  // pixels.
  const QScreen *ekran = QGuiApplication::primaryScreen();
  const double yukseklik = 0.55 * (ekran ? ekran->availableGeometry().height() : 800);
  TeslimHavuzHaritasi::Girdi g;
  g.anahtar = QStringLiteral("alanim");
  g.yukseklik = yukseklik;
  harita_ = new TeslimHavuzHaritasi(std::move(g), ic);
  harita_->setObjectName(QStringLiteral("alanHaritasi"));
  d->addWidget(harita_);
  alt_ = new QWidget(ic);
  altDuzen_ = new QVBoxLayout(alt_);
  altDuzen_->setContentsMargins(0, 0, 0, 0);
  altDuzen_->setSpacing(10);
  d->addWidget(alt_);
  d->addStretch(1);
  kaydir->setWidget(ic);
  // A hidden parent for the note fields while ciz rebuilds the list, so that their typed text
  // outlives the rows.
  siginak_ = new QWidget(this);
  siginak_->hide();
  // The first drawing happens without pools, so the dialog stands with an empty map before yukle
  // has its answer.
  hesapla();
  ciz();
  bilesenler::arkada(yukle(), this);
}

// Null when no field was made for this pool yet, or when the field has been deleted since.
QLineEdit *AlanimlaAra::notAlani(const QString &havuz) const {
  const auto it = notlar_.find(havuz);
  return it == notlar_.end() ? nullptr : it->second.data();
}

// Only replaces the data: the callers run hesapla and ciz afterwards. Names and outlines are
// pushed in pairs, because ciz reads bolgeAdlari[i] for bolgeler[i].
void AlanimlaAra::havuzlariKoy(std::vector<ortak_havuz::HaritaHavuzu> havuzlar) {
  havuzlar_ = std::move(havuzlar);
  sekiller_.clear();
  for (const ortak_havuz::HaritaHavuzu &h : *havuzlar_) {
    HavuzSekli s{h.kod, h.ad, {}, {}};
    for (const ortak_havuz::HaritaBolgesi &b : h.bolgeler) {
      s.bolgeAdlari.push_back(b.ad);
      s.bolgeler.push_back(koselereCevir(b.cizgi));
    }
    sekiller_.push_back(std::move(s));
  }
}

void AlanimlaAra::hesapla() {
  oranlar_.clear();
  for (const HavuzSekli &h : sekiller_) oranlar_[h.kod] = ortusmeOrani(alan_, h.bolgeler);
}

// A pool without a computed share counts as 0. The sort is stable, so equal shares keep the order
// of the answer: 0.85 (A), 1.0 (B), 0.5 (C), 0.85 (D) gives B, A, D.
std::vector<ortak_havuz::HaritaHavuzu> AlanimlaAra::uyanlar() const {
  std::vector<std::pair<double, ortak_havuz::HaritaHavuzu>> l;
  if (havuzlar_)
    for (const ortak_havuz::HaritaHavuzu &h : *havuzlar_) {
      const auto it = oranlar_.find(h.kod);
      const double o = it == oranlar_.end() ? 0 : it->second;
      if (o >= 0.8) l.emplace_back(o, h);
    }
  std::stable_sort(l.begin(), l.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
  std::vector<ortak_havuz::HaritaHavuzu> s;
  for (auto &[o, h] : l) s.push_back(std::move(h));
  return s;
}

void AlanimlaAra::havuzlariAyarla(std::vector<Json> havuzlar) {
  Json liste = Json::array();
  for (Json &h : havuzlar) liste.push_back(std::move(h));
  const QList<ortak_havuz::HaritaHavuzu> l = ortak_havuz::haritaHavuzlari(liste);
  havuzlariKoy({l.begin(), l.end()});
  hesapla();
  ciz();
}

// Map taps, dragged corners, undo and clear all end here, so shares and screen follow the drawing
// in one place.
void AlanimlaAra::alanAyarla(Cokgen alan) {
  alan_ = std::move(alan);
  hesapla();
  ciz();
}

QCoro::Task<> AlanimlaAra::yukle() {
  QPointer<AlanimlaAra> ben(this);
  const QString kod = kod_;
  try {
    const QList<ortak_havuz::HaritaHavuzu> l = co_await ortak_havuz::haritaHavuzlariOku(kod);
    if (!ben) co_return;
    havuzlariKoy({l.begin(), l.end()});
    hesapla();
    ciz();
  } catch (...) {
    // The text goes into a local first; hata_ is written only once the dialog is known to be
    // alive.
    const QString m = paketler::hataMetni(std::current_exception());
    if (!ben) co_return;
    hata_ = m;
    ciz();
  }
}

QCoro::Task<> AlanimlaAra::kaydet() {
  QPointer<AlanimlaAra> ben(this);
  // The outline is written out before the wait, so a corner added meanwhile does not change what
  // is saved.
  Json cizgi = koseleriYaz(alan_);
  try {
    co_await ortak_havuz::calismaAlaniKaydet(kod_, std::move(cizgi));
    if (!ben) co_return;
    bilgi_ = QStringLiteral("Sınırlarınız kaydedildi (Ayarlar › Sınırlarım).");
    ciz();
    if (kaydedince_) kaydedince_();
  } catch (...) {
    const QString m = paketler::hataMetni(std::current_exception());
    if (!ben) co_return;
    hata_ = m;
    ciz();
  }
}

// The pool is taken by value: the list row that asked may be rebuilt while the request is under
// way.
QCoro::Task<> AlanimlaAra::talep(ortak_havuz::HaritaHavuzu havuz) {
  QPointer<AlanimlaAra> ben(this);
  hata_.clear();
  bilgi_.clear();
  ciz();
  // Looked up after ciz, which moves a note field between parents instead of making a new one, so
  // the text typed is still in it.
  QLineEdit *n = notAlani(havuz.kod);
  QString kod = kod_;
  QString notu = n ? n->text() : QString();
  Json cizgi = koseleriYaz(alan_);
  try {
    co_await ortak_havuz::sinirTalebi(kod, havuz.kod, std::move(cizgi), notu);
    if (!ben) co_return;
    bilgi_ = QStringLiteral("\"") + havuz.ad + QStringLiteral("\" kurucusuna sınır isteği gönderildi.");
    ciz();
    // Reads the pools again so that bekleyenTalep is fresh and the row can show the waiting text
    // instead of the button. yukle leaves bilgi_ alone, so the success message stays visible.
    co_await yukle();
  } catch (...) {
    const QString m = paketler::hataMetni(std::current_exception());
    if (!ben) co_return;
    hata_ = m;
    ciz();
  }
}

// The map gets a complete new input each time. The controls below it are rebuilt only when their
// signature imza differs; both ways end with cizildi.
void AlanimlaAra::ciz() {
  // the map
  TeslimHavuzHaritasi::Girdi g;
  for (const HavuzSekli &h : sekiller_)
    for (size_t i = 0; i < h.bolgeler.size(); ++i)
      g.digerBolgeler.push_back({h.ad + QStringLiteral(" · ") + h.bolgeAdlari[i], h.bolgeler[i]});
  g.cizilen = alan_;
  g.anahtar = QStringLiteral("alanim");
  const QScreen *ekran = QGuiApplication::primaryScreen();
  g.yukseklik = 0.55 * (ekran ? ekran->availableGeometry().height() : 800);
  QPointer<AlanimlaAra> ben(this);
  // Corners are kept in the order of the taps. The callbacks work on a copy and hold a QPointer,
  // since the map hands them over later.
  g.dokun = [ben](KonumNoktasi n) {
    if (!ben) return;
    Cokgen a = ben->alan_;
    a.push_back(n);
    ben->alanAyarla(std::move(a));
  };
  // A corner dragged is moved there; the map does not pan under it.
  g.koseTasindi = [ben](size_t i, KonumNoktasi n) {
    if (!ben || i >= ben->alan_.size()) return;
    Cokgen a = ben->alan_;
    a[i] = n;
    ben->alanAyarla(std::move(a));
  };
  harita_->ayarla(std::move(g));

  // the controls and the list
  const size_t n = alan_.size();
  const std::vector<ortak_havuz::HaritaHavuzu> uyan = uyanlar();
  QString kose = QString::number(n) + QStringLiteral(" köşe");
  if (n >= 3)
    kose += QStringLiteral(" · ") + QString::number(alanKm2(alan_), 'f', 1) + QStringLiteral(" km²");
  // The count is capped at 3 because the buttons change only at 1 and at 3 corners: going from 4
  // to 5 with the same pools keeps the signature, going from 2 to 3 does not. Whatever a row newly
  // shows must be added to imza, or kept rows go stale.
  QString imza =
      QString::number(std::min<size_t>(n, 3)) + QLatin1Char('|') + hata_ + QLatin1Char('|') + bilgi_;
  // A row shows the pool's name, its badge and whether a request waits.
  for (const ortak_havuz::HaritaHavuzu &h : uyan)
    imza += QLatin1Char('|') + h.kod + QLatin1Char('\x1f') + h.ad + QLatin1Char('\x1f') +
            (h.bekleyenTalep ? QLatin1Char('1') : QLatin1Char('0')) + rozetYazisi(oranlar_[h.kod]);
  if (koseSayisi_ && imza == altImzasi_) {
    koseSayisi_->setText(kose);
    Q_EMIT cizildi();
    return;
  }
  altImzasi_ = imza;
  // The note fields leave their rows before the rows are cleared away; as children they would be
  // deleted with them.
  for (auto &[k, a] : notlar_)
    if (a) {
      a->hide();
      a->setParent(siginak_);
    }
  bilesenler::duzeniBosalt(altDuzen_);
  auto *w = new QWidget(alt_);
  auto *d = new QVBoxLayout(w);
  d->setContentsMargins(0, 0, 0, 0);
  d->setSpacing(10);
  altDuzen_->addWidget(w);
  auto *satir = new QHBoxLayout;
  auto *k = yazi(kose, w);
  k->setObjectName(QStringLiteral("koseSayisi"));
  koseSayisi_ = k;
  satir->addWidget(k);
  // Whether a button is enabled is fixed at drawing time, but the actions read alan_ and oranlar_
  // at the press, so buttons kept by the signature check still act on the present area.
  const auto dugme = [&](const QString &metin, Rol rol, bool acik, std::function<void()> f) {
    auto *b = new QPushButton(metin, w);
    ogeler::rol(b, rol);
    b->setEnabled(acik);
    connect(b, &QPushButton::clicked, this, [f = std::move(f)] { f(); });
    satir->addWidget(b);
    return b;
  };
  dugme(QStringLiteral("Son köşeyi geri al"), Rol::sessiz, n >= 1, [this] {
    Cokgen a = alan_;
    if (!a.empty()) a.pop_back();
    alanAyarla(std::move(a));
  });
  dugme(QStringLiteral("Temizle"), Rol::sessiz, n >= 1, [this] { alanAyarla({}); });
  dugme(QStringLiteral("Sınırlarım olarak kaydet"), Rol::cizgili, n >= 3,
        [this] { bilesenler::arkada(kaydet(), this); });
  dugme(QStringLiteral("Listede göster (") + QString::number(uyan.size()) + QStringLiteral(")"),
        Rol::birincil, n >= 3, [this] {
          // The list receives the shares of all pools, also those under 0.8, and it gets them
          // before accept closes the dialog.
          if (listele_) listele_(alan_, oranlar_);
          accept();
        });
  satir->addStretch(1);
  d->addLayout(satir);
  if (!hata_.isEmpty()) d->addWidget(yazi(hata_, w, Rol::hata));
  if (!bilgi_.isEmpty()) d->addWidget(yazi(bilgi_, w, Rol::basari));
  if (n >= 3) {
    std::vector<QWidget *> l{yazi(QStringLiteral("Alanınıza uyan havuzlar"), nullptr, Rol::metin, 14, true)};
    if (uyan.empty()) l.push_back(yazi(QStringLiteral("Uyan havuz yok."), nullptr, Rol::ikincil));
    std::vector<QWidget *> satirlar;
    for (const ortak_havuz::HaritaHavuzu &h : uyan) {
      const QString kod = h.kod;
      const double o = oranlar_[kod];
      auto *s = new QWidget;
      s->setObjectName(QStringLiteral("uyan_") + kod);
      auto *sd = new QHBoxLayout(s);
      sd->setContentsMargins(0, 0, 0, 0);
      sd->addWidget(yazi(h.ad, s, Rol::metin, 13, true));
      const long long p = teslim_ortak_havuz::yuzde(o);
      auto *r = teslim_ortak_havuz::etiket(rozetYazisi(o), p < 99 ? Rol::uyariKutusu : Rol::basariKutusu, s);
      r->setObjectName(QStringLiteral("rozet"));
      sd->addWidget(r);
      sd->addStretch(1);
      if (p < 99) {
        if (h.bekleyenTalep) {
          sd->addWidget(yazi(QStringLiteral("Sınır isteğiniz bekliyor"), s, Rol::ikincil));
        } else {
          // An existing field is reused with its text. show() is needed because the move to
          // siginak_ hid it explicitly, and a new parent does not undo that.
          QPointer<QLineEdit> &alan = notlar_[kod];
          if (!alan) {
            alan = new QLineEdit;
            alan->setObjectName(QStringLiteral("not"));
            alan->setPlaceholderText(QStringLiteral("Not (isteğe bağlı)"));
            alan->setMaxLength(300);
            alan->setFixedWidth(192);
          }
          sd->addWidget(alan);
          alan->show();
          auto *b = new QPushButton(QStringLiteral("Sınırı alanıma göre güncellemesini iste"), s);
          b->setObjectName(QStringLiteral("sinirIste"));
          ogeler::rol(b, Rol::cizgili);
          // h is copied into the handler, since the list uyan ends with this drawing.
          connect(b, &QPushButton::clicked, this, [this, h] { bilesenler::arkada(talep(h), this); });
          sd->addWidget(b);
        }
      }
      satirlar.push_back(s);
    }
    if (!satirlar.empty()) l.push_back(teslim_ortak_havuz::liste(satirlar, nullptr, true));
    auto *kart = teslim_ortak_havuz::kutu(l, w);
    kart->setObjectName(QStringLiteral("uyanHavuzlar"));
    d->addWidget(kart);
  }
  Q_EMIT cizildi();
}

// The pointer returned is good only until the dialog closes, because WA_DeleteOnClose deletes it
// then. Without ekran the dialog has no parent.
AlanimlaAra *alanimlaAraAc(QWidget *ekran, std::optional<Cokgen> ilk, QString kod,
                           std::function<void()> kaydedince, Listele listele) {
  auto *d = new AlanimlaAra(std::move(kod), std::move(ilk), std::move(kaydedince), std::move(listele),
                            ekran ? ekran->window() : nullptr);
  d->setAttribute(Qt::WA_DeleteOnClose);
  bilesenler::icerigeSigdir(d);
  d->show();
  return d;
}

}  // namespace teslim_havuz_alan
