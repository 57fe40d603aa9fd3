/*
 * Runs the call desk: a phone number is searched, the caller's records and the branches are shown,
 * and the call ends in an order taken in a window or in a plain outcome with a note. _ara fills
 * sonuc_; _subeyiAc and the outcome buttons both record the call through _kaydet, which then has
 * today's list read again. The screen is a picture of the members: ciz rebuilds the whole body
 * from them, and only the two input fields are made once and carried from body to body.
 */
#include "merkez/merkez_cagri.h"

#include <QDateTime>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "merkez/merkez_isleri.h"
#include "merkez/merkez_ogeleri.h"
#include "merkez/merkez_yerlesimi.h"
#include "ortak/ogeler/akis_duzeni.h"
#include "ortak/ogeler/ayar_ortak.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/kisaltan_etiket.h"
#include "ortak/ogeler/rol.h"
#include "ortak/ogeler/rozet.h"
#include "ortak/stok/stok_ogeleri.h"
#include "ortak/stok/stok_ortak.h"
#include "zemvar/paketler.h"

using ogeler::Rol;

namespace {

// Outcome codes with their labels, in the order the buttons are laid out.
const QList<std::pair<QString, QString>> &_sonuclar() {
  static const QList<std::pair<QString, QString>> t{
      {"siparis", "Sipariş"}, {"bilgi", "Bilgi"}, {"sikayet", "Şikâyet"}, {"vazgecti", "Vazgeçti"}};
  return t;
}

// A code that is not in the table is shown as it is, so the call's line still names its outcome.
QString _sonucEtiketi(const QString &k) {
  for (const auto &[a, e] : _sonuclar())
    if (a == k) return e;
  return k;
}

QLabel *_cagriBasligi(const QString &m, QWidget *ust) {
  auto *l = ayar_ortak::yazi(m, ust, {}, QStringLiteral("bolumBasligi"));
  ogeler::rol(l, Rol::ikincil, QStringLiteral("font-size:12px;font-weight:bold;"));
  return l;
}

}  // namespace

namespace merkez_cagri {

// A value that is not a number, or yields no whole number, ends as an empty text.
QString _zaman(const Json &deger) {
  return _zamanYazisi(deger.is_number() ? json::tamSayiMi(deger) : std::nullopt);
}

// The time is given in the computer's local zone. Zero is a real moment, not an absent one: in UTC
// it gives "01.01 00:00".
QString _zamanYazisi(std::optional<qint64> ms) {
  if (!ms) return {};
  return QDateTime::fromMSecsSinceEpoch(*ms).toString(QStringLiteral("dd.MM HH:mm"));
}

QString _gun(const Json &deger) {
  return _gunYazisi(deger.is_number() ? json::tamSayiMi(deger) : std::nullopt);
}

QString _gunYazisi(std::optional<qint64> ms) {
  if (!ms) return {};
  return QDateTime::fromMSecsSinceEpoch(*ms).toString(QStringLiteral("dd.MM.yyyy"));
}

// Firm and note are left out when empty, so they add no stray separator. The code bilgi with the
// note "yarın", no firm and telefonlu false gives the time followed by " · Bilgi · yarın".
QString _cagriYazisi(const merkez_arka::CagriKaydi &k, bool telefonlu) {
  QStringList p;
  p << _zamanYazisi(k.zaman);
  if (telefonlu) p << k.telefon;
  p << _sonucEtiketi(k.sonuc);
  if (!k.firmaAd.isEmpty()) p << k.firmaAd;
  if (!k.not_.isEmpty()) p << k.not_;
  return p.join(QStringLiteral(" · "));
}

// Only digits count, so spaces, brackets and a plus sign do not matter: "555 12 34" has seven and
// passes, "0212 55" has six and does not.
bool aranabilir(const QString &telefon) {
  int n = 0;
  for (const QChar c : telefon) n += c.isDigit() ? 1 : 0;
  return n >= 7;
}

}  // namespace merkez_cagri

CagriMerkezi::CagriMerkezi(QWidget *ust) : QWidget(ust) {
  setObjectName(QStringLiteral("cagriMerkezi"));
  auto *y = new QVBoxLayout(this);
  y->setContentsMargins(0, 0, 0, 0);
  y->setSpacing(16);
  telefon_ = new QLineEdit(this);
  telefon_->setObjectName(QStringLiteral("telefon"));
  telefon_->setInputMethodHints(Qt::ImhDialableCharactersOnly);
  stok_ortak::girdi(telefon_, QStringLiteral("Telefon numarası"));
  telefon_->setMinimumWidth(220);
  connect(telefon_, &QLineEdit::textChanged, this, [this] {
    // The button is made anew by each ciz, so it is looked up by name and not kept as a pointer;
    // none exists before the first draw.
    if (auto *b = findChild<QPushButton *>(QStringLiteral("ara"))) b->setEnabled(_aranabilir());
  });
  connect(telefon_, &QLineEdit::returnPressed, this, [this] {
    if (_aranabilir()) bilesenler::arkada(_ara(), this);
  });
  not_ = new QLineEdit(this);
  not_->setObjectName(QStringLiteral("not"));
  not_->setMaxLength(300);
  stok_ortak::girdi(not_, QStringLiteral("Not (sipariş dışı çağrıda)"));
  // The fields are children outside the layout until ciz places them, and would otherwise appear
  // loose on the widget. not_ stays hidden until there is a result.
  telefon_->hide();
  not_->hide();
  ciz();
  // Asked for from the event loop, after the constructor has returned and the caller could place
  // and show the widget.
  QTimer::singleShot(0, telefon_, [t = QPointer<QLineEdit>(telefon_)] {
    if (t) t->setFocus();
  });
  bilesenler::arkada(_bugunuOku(), this);
}

// The one condition for a search, used by the button, the return key and _ara itself, so they
// cannot disagree.
bool CagriMerkezi::_aranabilir() const { return !araniyor_ && merkez_cagri::aranabilir(telefon_->text()); }

// The number carried by the result wins over the field, so editing the field after a search does
// not change which number the call is recorded under.
QString CagriMerkezi::telefon() const {
  if (sonuc_ && sonuc_->telefon) return *sonuc_->telefon;
  return telefon_->text();
}

IkiSutun *CagriMerkezi::bolumler() const { return findChild<IkiSutun *>(QStringLiteral("bolumler")); }

QCoro::Task<> CagriMerkezi::_ara() {
  if (!_aranabilir()) co_return;
  QPointer<CagriMerkezi> ben(this);
  hata_.clear();
  mesaj_.clear();
  QCoro::Task<std::optional<merkez_arka::CagriSonucu>> is = merkez_arka::cagriAra(telefon_->text());
  std::optional<std::optional<merkez_arka::CagriSonucu>> c =
      co_await bilesenler::Yazim::yap(ben, std::move(is), &CagriMerkezi::araniyor_);
  // There are two levels of empty. Without an outer value the last result stays; an empty inner
  // value replaces it, and ciz then draws no sections.
  if (!c) co_return;
  sonuc_ = std::move(*c);
  ciz();
}

// The branch is taken by value, since the coroutine outlives the row that was clicked and the
// result it came from.
QCoro::Task<> CagriMerkezi::_subeyiAc(merkez_arka::CagriSubesi sube) {
  if (aciliyor_) co_return;
  QPointer<CagriMerkezi> ben(this);
  const QString kod = sube.kod;
  const QString adi = sube.ad;
  const QString ad = adi.isEmpty() ? kod : adi;
  // Fixed before the first wait, so the window's title and the order keep this number whatever is
  // typed meanwhile.
  const QString tel = telefon();
  hata_.clear();
  QCoro::Task<merkez_yerlesimi::SiparisKurucu> is = merkez_yerlesimi::siparisGirisi(kod);
  const std::optional<merkez_yerlesimi::SiparisKurucu> okunan =
      co_await bilesenler::Yazim::yap(ben, std::move(is), &CagriMerkezi::aciliyor_);
  if (!okunan) co_return;
  const merkez_yerlesimi::SiparisKurucu giris = *okunan;
  ciz();
  std::optional<Json> musteri;
  // Read after the wait, when sonuc_ may already be another result. The first record of the chosen
  // branch gives the order its customer; without one musteri stays empty.
  if (sonuc_)
    for (const merkez_arka::CagriMusterisi &k : sonuc_->kayitlar)
      if (k.firma == kod) {
        musteri = merkez_arka::cagriMusterisi(k, tel);
        break;
      }
  // The callback is copied along with the window's content, so it and this coroutine share one
  // slot. The slot stays empty if the window closes without a saved order, and then no call is
  // recorded.
  auto kaydedilen = std::make_shared<std::optional<Json>>();
  const QString baslik = QStringLiteral("📞 ") + tel + QStringLiteral(" · ") + ad;
  merkez_yerlesimi::PencereIcerigi kurucu = [=](std::function<void()> kapat) -> QWidget * {
    merkez_yerlesimi::CagriSiparisi g;
    g.kod = kod;
    g.ad = ad;
    g.tel = tel;
    g.musteri = musteri;
    g.kaydedildi = [kaydedilen, kapat](const std::optional<Json> &s) {
      *kaydedilen = s.value_or(Json::object());
      // Closing comes after the slot is filled, because the code waiting for the window reads it
      // next. An order reported without data was stored as an empty object, so it still counts as
      // saved.
      kapat();
    };
    return giris(std::move(g));
  };
  QCoro::Task<> pencere = merkez_yerlesimi::siparisPenceresi(this, baslik, kurucu);
  co_await std::move(pencere);
  if (!ben || !*kaydedilen) co_return;
  const bool tamam = co_await _kaydet(QStringLiteral("siparis"), kod, merkez_arka::siparisNo(**kaydedilen));
  if (!ben || !tamam) co_return;
  // _kaydet has already redrawn by way of today's list, before this text existed, so another ciz
  // is needed to show it.
  mesaj_ = QStringLiteral("Sipariş düştü: ") + ad + QStringLiteral(".");
  ciz();
}

// The note is cleared only after the call is saved, so a failure keeps it for another try. True
// speaks of the record alone: a failed read of today's list does not change it, and the caller
// must still check that the widget lives.
QCoro::Task<bool> CagriMerkezi::_kaydet(QString sonuc, std::optional<QString> firma,
                                        std::optional<qint64> siparis) {
  QPointer<CagriMerkezi> ben(this);
  const QString n = not_->text().trimmed();
  QCoro::Task<> is = merkez_arka::cagriKaydet(telefon(), std::move(firma), siparis, std::move(sonuc), n);
  if (!co_await bilesenler::Yazim::yap(ben, std::move(is))) co_return false;
  not_->clear();
  co_await _bugunuOku();
  co_return true;
}

// The answer goes into a local list first; bugun_ is touched only after a successful read and
// while the widget exists. Errors end here, so a saved call is not reported as failed because of
// the list.
QCoro::Task<> CagriMerkezi::_bugunuOku() {
  QPointer<CagriMerkezi> ben(this);
  QList<merkez_arka::CagriKaydi> c;
  try {
    c = co_await merkez_arka::bugunkuCagrilar();
  } catch (...) {
    // Today's calls keep their last list when the read fails.
    co_return;
  }
  if (!ben) co_return;
  bugun_ = std::move(c);
  ciz();
}

// sonuc_ must hold a value; ciz calls this and _subeBolumu only then. The references into it are
// used just while the widgets are built, so a later result may replace it.
QWidget *CagriMerkezi::_musteriBolumu(QWidget *ust) {
  auto *w = new QWidget(ust);
  w->setObjectName(QStringLiteral("musteri"));
  auto *y = new QVBoxLayout(w);
  y->setContentsMargins(0, 0, 0, 0);
  y->setSpacing(6);
  y->addWidget(_cagriBasligi(QStringLiteral("MÜŞTERİ"), w));
  const QList<merkez_arka::CagriMusterisi> &kayitlar = sonuc_->kayitlar;
  if (kayitlar.isEmpty()) {
    auto *l = ayar_ortak::yazi(QStringLiteral("Kayıtlı müşteri değil."), w, {}, QStringLiteral("kayitsiz"));
    ogeler::rol(l, Rol::ikincil);
    y->addWidget(l);
  }
  for (const merkez_arka::CagriMusterisi &k : kayitlar) {
    auto *f = new QFrame(w);
    f->setObjectName(QStringLiteral("kayit:") + k.firma);
    ogeler::rol(f, Rol::kart, QStringLiteral("QFrame{border-radius:8px;}"));
    auto *fy = new QVBoxLayout(f);
    fy->setContentsMargins(10, 8, 10, 8);
    fy->setSpacing(2);
    const QString &ad = k.ad;
    fy->addWidget(
        ayar_ortak::yazi((ad.isEmpty() ? QStringLiteral("Adsız") : ad) + QStringLiteral(" · ") + k.firmaAd, f,
                         QStringLiteral("font-weight:bold;"), QStringLiteral("ad")));
    const QString &adres = k.adres;
    if (!adres.isEmpty()) fy->addWidget(ayar_ortak::yazi(adres, f, {}, QStringLiteral("adres")));
    // Three orders without a last date give "3 sipariş"; a date adds the " · son " part.
    QString s = QString::number(k.sayi) + QStringLiteral(" sipariş");
    if (k.son) s += QStringLiteral(" · son ") + merkez_cagri::_gunYazisi(k.son);
    fy->addWidget(ayar_ortak::yazi(s, f, {}, QStringLiteral("sayi")));
    const QString &son = k.sonUrunler;
    if (!son.isEmpty()) {
      auto *l = new KisaltanEtiket(QStringLiteral("Son: ") + son, f);
      l->setObjectName(QStringLiteral("sonUrunler"));
      fy->addWidget(l);
    }
    y->addWidget(f);
  }
  const QList<merkez_arka::CagriKaydi> &gecmis = sonuc_->gecmis;
  if (!gecmis.isEmpty()) {
    y->addWidget(_cagriBasligi(QStringLiteral("ÖNCEKİ ÇAĞRILAR"), w));
    for (const merkez_arka::CagriKaydi &c : gecmis) {
      auto *l = ayar_ortak::yazi(merkez_cagri::_cagriYazisi(c), w, {}, QStringLiteral("gecmis"));
      ogeler::rol(l, Rol::ikincil, QStringLiteral("font-size:12px;"));
      y->addWidget(l);
    }
  }
  return w;
}

QWidget *CagriMerkezi::_subeBolumu(QWidget *ust) {
  auto *w = new QWidget(ust);
  w->setObjectName(QStringLiteral("subeler"));
  auto *y = new QVBoxLayout(w);
  y->setContentsMargins(0, 0, 0, 0);
  y->setSpacing(6);
  y->addWidget(_cagriBasligi(QStringLiteral("İŞLETME SEÇİN"), w));
  for (const merkez_arka::CagriSubesi &s : sonuc_->subeler) {
    const QString &kod = s.kod;
    // The handler holds its own copy of s, so it does not depend on sonuc_, which a new search
    // replaces. Clicks are ignored while another branch is opening.
    auto *t = new TiklanirAlan(
        [this, s] {
          if (!aciliyor_) bilesenler::arkada(_subeyiAc(s), this);
        },
        w);
    t->setObjectName(QStringLiteral("sube:") + kod);
    auto *f = new QFrame(t);
    f->setObjectName(QStringLiteral("kutu"));
    ogeler::rol(f, Rol::kart, QStringLiteral("QFrame#kutu{border-radius:8px;}"));
    auto *ty = new QVBoxLayout(t);
    ty->setContentsMargins(0, 0, 0, 0);
    ty->addWidget(f);
    auto *h = new QHBoxLayout(f);
    h->setContentsMargins(10, 8, 10, 8);
    h->addWidget(new QLabel(QStringLiteral("🏪"), f));
    QVBoxLayout *ay = nullptr;
    auto *adlar = merkez_isleri::_sutun(&ay, 2, f);
    const QString &ad = s.ad;
    ay->addWidget(ayar_ortak::yazi(ad.isEmpty() ? kod : ad, adlar, QStringLiteral("font-weight:bold;"),
                                   QStringLiteral("ad")));
    const QString &profil = s.profilAd;
    if (!profil.isEmpty()) {
      auto *p = ayar_ortak::yazi(profil, adlar);
      ogeler::rol(p, Rol::ikincil, QStringLiteral("font-size:12px;"));
      ay->addWidget(p);
    }
    if (s.siparis) {
      auto *r = new ogeler::Rozet(QStringLiteral("müşterinin işletmesi · ") + *s.siparis,
                                  ogeler::Rol::uyariHap, false, adlar);
      r->setObjectName(QStringLiteral("musterininIsletmesi"));
      ay->addWidget(r, 0, Qt::AlignLeft);
    }
    h->addWidget(adlar, 1);
    QLabel *d = nullptr;
    // Compared with both values, because there is a third case: opening hours that are not known
    // are shown as such, not as closed. A closed branch is dimmed as a whole but keeps its click
    // handler, so an order can still be started there.
    if (s.acik == false) {
      d = ayar_ortak::yazi(QStringLiteral("kapalı"), f, {}, QStringLiteral("durum"));
      ogeler::rol(d, Rol::hata);
      auto *op = new QGraphicsOpacityEffect(t);
      op->setOpacity(0.6);
      t->setGraphicsEffect(op);
    } else if (s.acik == true) {
      d = ayar_ortak::yazi(QStringLiteral("açık"), f, {}, QStringLiteral("durum"));
      ogeler::rol(d, Rol::basari);
    } else {
      d = ayar_ortak::yazi(QStringLiteral("saat yok"), f, {}, QStringLiteral("durum"));
      ogeler::rol(d, Rol::ikincil);
    }
    d->setWordWrap(false);
    h->addWidget(d);
    y->addWidget(t);
  }
  y->addWidget(ayar_ortak::cizgi(w));
  // The same field moves into each new body, which keeps the typed note. setParent hides it, so it
  // has to be shown again.
  not_->setParent(w);
  y->addWidget(not_);
  not_->show();
  auto *r = new QWidget(w);
  auto *a = new ogeler::AkisDuzeni(r, 8);
  for (const auto &[k, e] : _sonuclar()) {
    // An order is recorded by _subeyiAc once it has been saved, so it gets no button here; the
    // other three outcomes do.
    if (k == QLatin1String("siparis")) continue;
    auto *b = stok_ortak::kucukDugme(
        e + QStringLiteral(" olarak kaydet"),
        [this, k = k, e = e] {
          // The coroutine takes its values as parameters and captures nothing: parameters are
          // copied into its frame, while captures would live in the lambda object, which is gone
          // after the first suspension.
          bilesenler::arkada(
              [](QPointer<CagriMerkezi> ben, QString k, QString e) -> QCoro::Task<> {
                const bool tamam = co_await ben->_kaydet(k, std::nullopt, std::nullopt);
                if (!ben || !tamam) co_return;
                ben->mesaj_ = e + QStringLiteral(" kaydedildi.");
                ben->ciz();
              }(QPointer<CagriMerkezi>(this), k, e),
              this);
        },
        false, std::nullopt, r);
    b->setObjectName(QStringLiteral("kaydet:") + k);
    a->addWidget(b);
  }
  y->addWidget(r);
  return w;
}

void CagriMerkezi::ciz() {
  // Has to come before anything is built: the kept fields are children of the old body and would
  // be destroyed with it.
  QWidget *odakli = merkez_isleri::_govdeyiBirak(this, govde_, {telefon_, not_});
  QVBoxLayout *gy = nullptr;
  auto *g = merkez_isleri::_sutun(&gy, 16, this);
  QVBoxLayout *y = nullptr;
  QFrame *k = ayar_ortak::kart(QStringLiteral("📞 Arayan"), g, &y, 16, 10);
  kartAdi(k, QStringLiteral("arayan"));
  auto *satir = new QWidget(k);
  auto *a = new ogeler::AkisDuzeni(satir, 8);
  telefon_->setParent(satir);
  a->addWidget(telefon_);
  telefon_->show();
  auto *ara = new QPushButton(araniyor_ ? QStringLiteral("Aranıyor…") : QStringLiteral("Ara"), satir);
  ara->setObjectName(QStringLiteral("ara"));
  ogeler::rol(ara, Rol::birincil, QStringLiteral("QPushButton{border-radius:8px;padding:6px 16px;}"));
  // A new button starts enabled, so the rule is applied here too and not only when the text
  // changes.
  ara->setEnabled(_aranabilir());
  connect(ara, &QPushButton::clicked, this, [this] {
    if (_aranabilir()) bilesenler::arkada(_ara(), this);
  });
  a->addWidget(ara);
  if (aciliyor_) {
    auto *l =
        ayar_ortak::yazi(QStringLiteral("İşletme ürünleri açılıyor…"), satir, {}, QStringLiteral("aciliyor"));
    l->setWordWrap(false);
    ogeler::rol(l, Rol::ikincil);
    a->addWidget(l);
  }
  y->addWidget(satir);
  if (!hata_.isEmpty()) {
    auto *h = ayar_ortak::yazi(hata_, k, {}, QStringLiteral("hata"));
    ogeler::rol(h, Rol::hata);
    y->addWidget(h);
  }
  if (!mesaj_.isEmpty()) {
    auto *m = ayar_ortak::yazi(QStringLiteral("✓ ") + mesaj_, k, {}, QStringLiteral("mesaj"));
    ogeler::rol(m, Rol::basari);
    y->addWidget(m);
  }
  if (sonuc_) {
    // C++ does not fix which argument is built first. Only _subeBolumu moves not_, so neither
    // section relies on the other.
    auto *b = new IkiSutun(_musteriBolumu(k), _subeBolumu(k), merkez_cagri::ikiSutunEnAz, k);
    b->setObjectName(QStringLiteral("bolumler"));
    y->addWidget(b);
  }
  gy->addWidget(k);
  if (!bugun_.isEmpty()) {
    QVBoxLayout *by = nullptr;
    QFrame *bk = ayar_ortak::kart(
        QStringLiteral("Bugünkü çağrılar (") + QString::number(bugun_.size()) + QStringLiteral(")"), g, &by,
        16, 6);
    kartAdi(bk, QStringLiteral("bugun"));
    for (int i = 0; i < bugun_.size(); ++i) {
      if (i > 0) by->addWidget(ayar_ortak::cizgi(bk));
      by->addWidget(
          ayar_ortak::yazi(merkez_cagri::_cagriYazisi(bugun_[i], true), bk, {}, QStringLiteral("cagri")));
    }
    gy->addWidget(bk);
  }
  // Remembered so that the next ciz can take this body out.
  govde_ = g;
  layout()->addWidget(g);
  g->show();
  // The focus comes back last, when the field has its new parent and the body is shown; otherwise
  // a redraw, such as the one after today's list arrives, would interrupt typing.
  if (odakli) odakli->setFocus();
}
