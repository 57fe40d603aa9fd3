#include "mesai_plani/mesai_plani_oneri.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

#include "mesai_plani/mesai_plani_arka.h"
#include "ortak/ekip/ekip_ortak.h"
#include "ortak/ogeler/akis_duzeni.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/rol.h"
#include "tema/mesai_renkleri.h"
#include "tema/tema.h"
#include "zemvar/deger.h"
#include "zemvar/mesai.h"

namespace mesai_plani {

namespace {

// The k-th largest of the entries' values at slice i (k from 1); 0 when none.
int oneriKinciBuyuk(const QList<GunGirdisi> &g, int i, int k, QList<int> &tampon) {
  tampon.clear();
  for (const GunGirdisi &x : g) tampon.append(x.e.value(i));
  std::sort(tampon.begin(), tampon.end(), std::greater<int>());
  return k >= 1 && k <= tampon.size() ? tampon[k - 1] : 0;
}

QList<int> oneriMaskele(const QList<int> &sayilar, const QList<int> &dilimler, const SecimBaglami &b) {
  if (b.dilimler.isEmpty()) return sayilar;
  QList<int> l = sayilar;
  for (int i = 0; i < l.size(); ++i)
    if (!b.dilimler.contains(dilimler.value(i))) l[i] = 0;
  return l;
}

// Equal spans counted once more each; the first appearance keeps its place.
QList<QPair<Vardiya, int>> oneriBirlestir(const QList<Vardiya> &l) {
  QList<QPair<Vardiya, int>> r;
  QHash<QString, int> yer;
  for (const Vardiya &v : l) {
    const QString a = QString::number(v.bas) + u'-' + QString::number(v.bit);
    const auto it = yer.constFind(a);
    if (it != yer.cend()) {
      ++r[*it].second;
      continue;
    }
    yer.insert(a, int(r.size()));
    r.append({v, 1});
  }
  return r;
}

QString oneriKisaGunler(const QStringList &gunler) {
  QStringList l;
  for (const QString &g : gunler) l << mesai::kisaGunAdi(g);
  return l.join(QStringLiteral(", "));
}

}  // namespace

int sayiOku(const QString &metin, int enCok) {
  bool tamam = false;
  const qlonglong n = metin.trimmed().toLongLong(&tamam);
  if (!tamam) return 1;
  return int(std::clamp<qlonglong>(n, 1, enCok));
}

SecimBaglami secimBaglami(const PlanDurumu &d, const QSet<QString> &bilgi, const QSet<QString> &secilenGunler,
                          const QSet<int> &secilenDilimler, const QStringList &partTimeGunleri) {
  SecimBaglami b;
  b.yalnizHucre = bilgi.isEmpty() && (!secilenGunler.isEmpty() || !secilenDilimler.isEmpty());
  b.bas = d.acilisDk();
  b.bit = d.kapanisDk();
  if (b.yalnizHucre && !secilenDilimler.isEmpty()) {
    b.bas = *std::min_element(secilenDilimler.cbegin(), secilenDilimler.cend());
    b.bit = *std::max_element(secilenDilimler.cbegin(), secilenDilimler.cend()) + 30;
    b.dilimler = secilenDilimler;
  }
  if (b.yalnizHucre) {
    for (const QString &g : secilenGunler)
      if (!(g < d.bugun)) b.gunler << g;
    std::sort(b.gunler.begin(), b.gunler.end());
  }
  for (const QString &g : b.gunler) {
    const QString ad = gunAdi(g);
    if (!b.haftaGunleri.contains(ad)) b.haftaGunleri << ad;
  }
  const int n = int(b.haftaGunleri.size());
  b.k = n >= 1 && n <= 6 ? n : 6;
  b.partTimeGunleri = b.haftaGunleri.isEmpty() ? partTimeGunleri : b.haftaGunleri;
  return b;
}

QStringList eksikGunler(const QList<GunGirdisi> &girdiler, const QList<int> &dilimler, int bas, int bit) {
  QStringList l;
  for (const QString &ad : mesai::gunAdlari()) {
    bool var = false;
    for (const GunGirdisi &g : girdiler) {
      if (g.gun != ad) continue;
      for (int i = 0; i < dilimler.size() && !var; ++i)
        if (bas <= dilimler[i] && dilimler[i] < bit && g.e.value(i) > 0) var = true;
      if (var) break;
    }
    if (var) l << ad;
  }
  return l;
}

QList<PlanKisi> atamaAdaylari(const QList<PlanKisi> &kisiler, const Programlar &p,
                              const QStringList &gunler) {
  QHash<QString, const PlanProgrami *> program;
  for (const auto &[tel, pr] : p) program.insert(tel, &pr);
  QList<PlanKisi> l;
  for (const PlanKisi &k : kisiler) {
    if (k.tur != QLatin1String("ana")) continue;
    const PlanProgrami *pr = program.value(k.tel);
    bool bos = true;
    if (pr)
      for (const QString &g : gunler) {
        const auto it = pr->gunler.constFind(g);
        if (it != pr->gunler.cend() && it->baslangic != QLatin1String("izin")) bos = false;
      }
    if (bos) l.append(k);
  }
  return l;
}

Oneriler onerileriHesapla(const PlanDurumu &d, const Programlar &p, const QSet<QString> &bilgi,
                          const QSet<QString> &secilenGunler, const QSet<int> &secilenDilimler,
                          const OneriDurumu &o, bool kapaliysaYalnizSayi) {
  Oneriler r;
  const SecimBaglami b = secimBaglami(d, bilgi, secilenGunler, secilenDilimler, o.partTimeGunleri);
  r.baglam = b;
  // A closed box shows only the count of the chosen kind: the other lists
  // are left empty (the daily ones read up to 14 days of gaps).
  const bool yalnizSayi = kapaliysaYalnizSayi && !o.acik.value_or(b.yalnizHucre);
  const bool duzenliTur = o.tur != QLatin1String("haftalik") && o.tur != QLatin1String("gunluk");
  const bool haftalikGerek = !yalnizSayi || o.tur == QLatin1String("haftalik") ||
                             (duzenliTur && o.partTimeKipi != QLatin1String("gun"));
  const bool duzenliGerek = !yalnizSayi || (duzenliTur && o.partTimeKipi != QLatin1String("gun"));
  const bool seciliGunGerek = !yalnizSayi || (duzenliTur && o.partTimeKipi == QLatin1String("gun"));
  const bool gunlukGerek = !yalnizSayi || o.tur == QLatin1String("gunluk");
  const QList<int> dilimler = d.dilimler();
  const int n = int(dilimler.size());
  // A day's gaps are read once: the coming week's days are among the daily
  // suggestions' days too, and each read walks every program.
  QHash<QString, QList<int>> eksikler;
  const auto eksik = [&](const QString &gun) -> const QList<int> & {
    auto it = eksikler.find(gun);
    if (it == eksikler.end()) it = eksikler.insert(gun, d.eksikDizisi(gun, p));
    return *it;
  };
  // 1. The coming week.
  QList<GunGirdisi> hafta;
  for (int i = 0; i < 7 && (haftalikGerek || duzenliGerek || seciliGunGerek); ++i) {
    GunGirdisi g;
    g.g = gunEkle(d.bugun, i);
    g.gun = gunAdi(g.g);
    if (!b.haftaGunleri.isEmpty() && !b.haftaGunleri.contains(g.gun))
      g.e = QList<int>(n, 0);
    else
      g.e = oneriMaskele(eksik(g.g), dilimler, b);
    hafta.append(g);
  }
  QList<int> tampon;
  // 2. Weekly shifts.
  QList<int> profil(n, 0);
  if (haftalikGerek) {
    for (int i = 0; i < n; ++i) profil[i] = oneriKinciBuyuk(hafta, i, b.k, tampon);
    for (const auto &[v, adet] :
         oneriBirlestir(vardiyalaraBol(profil, dilimler, b.bas, b.bit, o.haftalikSaat * 60))) {
      const QStringList gunler = eksikGunler(hafta, dilimler, v.bas, v.bit);
      if (gunler.size() >= b.k) r.haftalik.append({adet, v.bas, v.bit, gunler});
    }
  }
  std::stable_sort(r.haftalik.begin(), r.haftalik.end(),
                   [](const HaftalikOneri &x, const HaftalikOneri &y) { return x.bas < y.bas; });
  // 3. Regular part time: what the weekly shifts leave, on every day alike.
  QList<int> ortu(n, 0);
  for (int i = 0; i < n; ++i)
    for (const HaftalikOneri &h : r.haftalik)
      if (h.bas <= dilimler[i] && dilimler[i] < h.bit) ortu[i] += h.adet;
  QList<GunGirdisi> kalan = duzenliGerek ? hafta : QList<GunGirdisi>{};
  for (GunGirdisi &g : kalan)
    for (int i = 0; i < n; ++i) g.e[i] = std::max(0, g.e[i] - ortu[i]);
  if (duzenliGerek) {
    QList<int> kalanProfil(n, 0);
    for (int i = 0; i < n; ++i) kalanProfil[i] = oneriKinciBuyuk(kalan, i, b.k, tampon);
    for (const Blok &bl : bloklaraBol(kalanProfil, dilimler)) {
      const QStringList gunler = eksikGunler(kalan, dilimler, bl.bas, bl.bit);
      if (!gunler.isEmpty()) r.duzenli.append({bl.adet, bl.bas, bl.bit, gunler});
    }
  }
  // 4. Part time on chosen weekdays.
  for (const QString &ad : mesai::gunAdlari()) {
    if (!seciliGunGerek || !b.partTimeGunleri.contains(ad)) continue;
    for (const GunGirdisi &g : hafta) {
      if (g.gun != ad) continue;
      for (const Blok &bl : bloklaraBol(g.e, dilimler)) r.seciliGun.append({bl.adet, bl.bas, bl.bit, g.g});
      break;
    }
  }
  // 5. Daily shifts.
  QStringList gunler = gunlukGerek ? b.gunler : QStringList{};
  if (gunler.isEmpty() && gunlukGerek)
    for (const QString &g : d.gunler())
      if (!(g < d.bugun) && gunler.size() < 14) gunler << g;
  for (const QString &g : gunler) {
    const QList<int> sayilar = oneriMaskele(eksik(g), dilimler, b);
    QList<GunlukOneri> gun;
    for (const auto &[v, adet] :
         oneriBirlestir(vardiyalaraBol(sayilar, dilimler, b.bas, b.bit, o.gunlukSaat * 60)))
      gun.append({adet, v.bas, v.bit, g});
    std::stable_sort(gun.begin(), gun.end(),
                     [](const GunlukOneri &x, const GunlukOneri &y) { return x.bas < y.bas; });
    r.gunluk << gun;
  }
  // 6. The count of the chosen kind.
  if (o.tur == QLatin1String("haftalik"))
    r.sayi = int(r.haftalik.size());
  else if (o.tur == QLatin1String("gunluk"))
    r.sayi = int(r.gunluk.size());
  else
    r.sayi = int(o.partTimeKipi == QLatin1String("gun") ? r.seciliGun.size() : r.duzenli.size());
  return r;
}

// ---- the box ----

OneriKutusu::OneriKutusu(Eylemler e, QWidget *ust) : QFrame(ust), e_(std::move(e)) {
  setObjectName(QStringLiteral("oneriKutusu"));
  const QColor amber = mesai_renkleri::oneri();
  QColor acik = amber;
  acik.setAlphaF(0.08);
  setStyleSheet(QStringLiteral("QFrame#oneriKutusu{background:%1;border:1px solid %2;border-radius:8px;}")
                    .arg(acik.name(QColor::HexArgb), amber.name()));
  auto *d = new QVBoxLayout(this);
  d->setContentsMargins(1, 1, 1, 1);
  auto *kaydirma = bilesenler::kaydirmaAlani(this);
  kaydirma->setMaximumHeight(320);
  // The box's pale amber shows through the scrolling part.
  kaydirma->viewport()->setAutoFillBackground(false);
  auto *ic = new QWidget(kaydirma);
  ic->setObjectName(QStringLiteral("oneriIcerik"));
  ic->setAutoFillBackground(false);
  kaydirma->setWidget(ic);
  d->addWidget(kaydirma);
  govde_ = new QVBoxLayout(ic);
  govde_->setContentsMargins(10, 10, 10, 10);
  govde_->setSpacing(6);
  ustDuzen_ = new QVBoxLayout;
  ustDuzen_->setSpacing(6);
  govde_->addLayout(ustDuzen_);
  satirDuzeni_ = new QVBoxLayout;
  satirDuzeni_->setSpacing(6);
  govde_->addLayout(satirDuzeni_);
}

void OneriKutusu::degistir(const std::function<void(OneriDurumu &)> &f) {
  OneriDurumu o = g_.durum;
  f(o);
  if (e_.degisti) e_.degisti(o);
}

void OneriKutusu::ayarla(Girdi g) {
  // Rebuilt only when something it shows changes.
  QStringList imza;
  const Oneriler &o = g.oneriler;
  for (const HaftalikOneri &h : o.haftalik)
    imza << QStringLiteral("h%1-%2-%3-%4").arg(h.adet).arg(h.bas).arg(h.bit).arg(h.gunler.join(u','));
  for (const HaftalikOneri &h : o.duzenli)
    imza << QStringLiteral("d%1-%2-%3-%4").arg(h.adet).arg(h.bas).arg(h.bit).arg(h.gunler.join(u','));
  for (const GunlukOneri &h : o.seciliGun)
    imza << QStringLiteral("s%1-%2-%3-%4").arg(h.adet).arg(h.bas).arg(h.bit).arg(h.g);
  for (const GunlukOneri &h : o.gunluk)
    imza << QStringLiteral("g%1-%2-%3-%4").arg(h.adet).arg(h.bas).arg(h.bit).arg(h.g);
  const OneriDurumu &s = g.durum;
  imza << s.tur << s.partTimeKipi << s.partTimeGunleri.join(u',') << QString::number(s.haftalikSaat)
       << QString::number(s.gunlukSaat) << QString::number(s.ilanAdedi) << s.ilanMeslegi
       << QString::number(o.baglam.yalnizHucre) << o.baglam.gunler.join(u',') << QString::number(o.baglam.bas)
       << QString::number(o.baglam.bit) << QString::number(g.mesgul) << QString::number(g.kurumVar)
       << g.ilanAdi << g.turlar.join(u',') << (g.grupYuku ? g.grupYuku->ad + g.grupYuku->birim : QString())
       << (g.ayarlar ? json::qs(g.ayarlar->dump()) : QString());
  QStringList at;
  for (auto it = s.atamalar.cbegin(); it != s.atamalar.cend(); ++it) at << it.key() + u'=' + it.value();
  std::sort(at.begin(), at.end());
  imza << at.join(u',');
  // Who can be assigned follows the programs.
  if (haftalikSatirlar(s))
    for (const HaftalikOneri &h : s.tur == QLatin1String("haftalik") ? o.haftalik : o.duzenli) {
      QStringList a;
      for (const PlanKisi &k : atamaAdaylari(g.kisiler, g.programlar, h.gunler))
        a << k.tel + u':' + k.adSoyad;
      imza << a.join(u',');
    }
  const QString yeni = imza.join(u'\x1e');
  g_ = std::move(g);
  if (yeni == imza_) return;
  imza_ = yeni;
  ciz();
}

QWidget *OneriKutusu::sayiKutusu(const QString &anahtar, int deger, int enCok, std::function<void(int)> degis,
                                 QWidget *ust) {
  auto *k = new QLineEdit(ust);
  k->setObjectName(QStringLiteral("sayi_") + anahtar);
  k->setFixedWidth(56);
  k->setInputMethodHints(Qt::ImhDigitsOnly);
  // The text being typed stays as typed while it reads as the value.
  const auto y = yazilan_.constFind(anahtar);
  k->setText(y != yazilan_.cend() && sayiOku(*y, enCok) == deger ? *y : QString::number(deger));
  connect(k, &QLineEdit::textEdited, this, [this, anahtar, enCok, degis](const QString &t) {
    yazilan_.insert(anahtar, t);
    degis(sayiOku(t, enCok));
  });
  return k;
}

// The weekly rows (and the regular part-time blocks) are the ones with
// a person to assign; the others are daily.
bool OneriKutusu::haftalikSatirlar(const OneriDurumu &s) {
  return s.tur == QLatin1String("haftalik") ||
         (s.tur == QLatin1String("parttime") && s.partTimeKipi == QLatin1String("duzenli"));
}

QLabel *OneriKutusu::etiket(const QString &t, bool kalin, QWidget *ust, const QString &renk) {
  auto *l = new QLabel(t, ust);
  l->setStyleSheet(QStringLiteral("font-size:13px;%1%2")
                       .arg(kalin ? QStringLiteral("font-weight:bold;") : QString(),
                            renk.isEmpty() ? QString() : QStringLiteral("color:%1;").arg(renk)));
  return l;
}

// A kind or mode chip: amber when chosen; its own check state follows the
// values, not the click.
QPushButton *OneriKutusu::turDugmesi(const QString &ad, bool secili, std::function<void()> dokun,
                                     bool yuvarlak, QWidget *ust) {
  const QColor amber = mesai_renkleri::oneri();
  const QString beyazZemin = mesai_renkleri::parlak().name();
  auto *t = new QPushButton(ad, ust);
  t->setCheckable(true);
  t->setChecked(secili);
  t->setCursor(Qt::PointingHandCursor);
  t->setStyleSheet(QStringLiteral("QPushButton{background:%1;color:%2;border:1px solid %3;border-radius:%4px;"
                                  "padding:3px 10px;font-size:12px;}")
                       .arg(secili ? amber.name() : beyazZemin,
                            secili ? beyazZemin : mesai_renkleri::oneriYazi().name(), amber.name())
                       .arg(yuvarlak ? 12 : 4));
  connect(t, &QPushButton::clicked, this, [t, dokun] {
    t->setChecked(!t->isChecked());
    dokun();
  });
  return t;
}

QPushButton *OneriKutusu::cizgiliDugme(const QString &ad, const QColor &renk, std::function<void()> dokun,
                                       QWidget *ust, bool dolu, bool acik) {
  const QString beyazZemin = mesai_renkleri::parlak().name();
  auto *t = new QPushButton(ad, ust);
  t->setCursor(Qt::PointingHandCursor);
  t->setEnabled(acik);
  t->setStyleSheet(
      QStringLiteral("QPushButton{background:%1;color:%2;border:1px solid %3;border-radius:4px;"
                     "padding:3px 10px;font-size:12px;}QPushButton:disabled{color:%4;border-color:%5;}")
          .arg(dolu ? renk.name() : beyazZemin, dolu ? beyazZemin : renk.name(), renk.name(),
               tema::renk(tema::Rol::metinSonuk).name(), tema::renk(tema::Rol::kenarKoyu).name()));
  connect(t, &QPushButton::clicked, this, [dokun] { dokun(); });
  return t;
}

QPushButton *OneriKutusu::ilanDugmesi(int bas, int bit, std::optional<int> adet,
                                      std::optional<QStringList> gunler, std::optional<QString> tarih,
                                      QWidget *ust, bool dolu) {
  auto *t = cizgiliDugme(
      QStringLiteral("İlan ver"), mesai_renkleri::oneri(),
      [this, bas, bit, adet, gunler, tarih] {
        if (e_.ilan) e_.ilan(bas, bit, adet, gunler, tarih);
      },
      ust, dolu);
  t->setObjectName(QStringLiteral("ilanVer"));
  return t;
}

QPushButton *OneriKutusu::talepDugmesi(const QString &gun, int bas, int bit, int adet, QWidget *ust) {
  auto *t = cizgiliDugme(
      QStringLiteral("Aracıdan talep et"), mesai_renkleri::araci(),
      [this, gun, bas, bit, adet] {
        if (e_.talep) e_.talep(gun, bas, bit, adet);
      },
      ust);
  t->setObjectName(QStringLiteral("talepEt"));
  return t;
}

void OneriKutusu::ciz() {
  QString odak;
  int imlec = 0;
  if (auto *f = qobject_cast<QLineEdit *>(QApplication::focusWidget()); f && isAncestorOf(f)) {
    odak = f->objectName();
    imlec = f->cursorPosition();
  }
  QWidget *ic = govde_->parentWidget();
  // The head (kinds, lengths, the note, the no-gap ad) is built again only
  // when what it reads changed; each suggestion row is kept while its own
  // text and actions stay the same, so that a change of one day's gaps
  // builds only that day's rows.
  const QString yeniUstImza = ustImzasi();
  if (yeniUstImza != ustImza_) {
    ustImza_ = yeniUstImza;
    bilesenler::duzeniBosalt(ustDuzen_);
    turSatiri(ic);
    if (g_.durum.tur == QLatin1String("parttime")) partTimeSatiri(ic);
    tahminNotu(ic);
    if (g_.oneriler.sayi == 0) elleIlanSatiri(ic);
  }
  // 5. The rows of the chosen kind, each under its signature: the old ones
  // are taken out of the layout, kept when asked for again, dropped if not.
  Eskiler eskiler;
  for (const Parca &p : std::as_const(parcalar_)) {
    satirDuzeni_->removeWidget(p.satir);
    if (p.cizgi) satirDuzeni_->removeWidget(p.cizgi);
    eskiler.insert(p.imza, p);
  }
  parcalar_.clear();
  if (haftalikSatirlar(g_.durum))
    haftalikSatirlari(eskiler, ic);
  else
    gunlukSatirlari(eskiler, ic);
  secimIlani(eskiler, ic);
  for (const Parca &p : std::as_const(eskiler)) {
    bilesenler::cikarSonraSil(p.satir);
    if (p.cizgi) bilesenler::cikarSonraSil(p.cizgi);
  }
  if (!odak.isEmpty())
    if (auto *f = findChild<QLineEdit *>(odak); f && isVisible()) {
      // A widget put into a shown layout is shown a turn later: now.
      f->show();
      f->setFocus();
      f->setCursorPosition(std::min(imlec, int(f->text().size())));
    }
}

// Everything the head reads.
QString OneriKutusu::ustImzasi() const {
  const Oneriler &o = g_.oneriler;
  const OneriDurumu &s = g_.durum;
  const SecimBaglami &b = o.baglam;
  const QStringList ustImza{s.tur,
                            s.partTimeKipi,
                            s.partTimeGunleri.join(u','),
                            b.partTimeGunleri.join(u','),
                            b.haftaGunleri.join(u','),
                            QString::number(s.haftalikSaat),
                            QString::number(s.gunlukSaat),
                            QString::number(s.ilanAdedi),
                            g_.ilanAdi,
                            g_.k,
                            g_.grup,
                            g_.turlar.join(u','),
                            QString::number(b.yalnizHucre),
                            QString::number(b.bas),
                            QString::number(b.bit),
                            QString::number(g_.kuryeSayfasi),
                            QString::number(o.sayi == 0),
                            g_.grupYuku ? g_.grupYuku->ad + u'\x1f' + g_.grupYuku->birim : QString(),
                            g_.ayarlar ? json::qs(g_.ayarlar->dump()) : QString()};
  return ustImza.join(u'\x1e');
}

// 1. Kind chips and the lengths.
void OneriKutusu::turSatiri(QWidget *ic) {
  const OneriDurumu &s = g_.durum;
  auto *satir1 = new QWidget(ic);
  auto *s1 = new ogeler::AkisDuzeni(satir1, 6);
  const QList<QPair<QString, QString>> turler = {{QStringLiteral("Part time"), QStringLiteral("parttime")},
                                                 {QStringLiteral("Günlük"), QStringLiteral("gunluk")},
                                                 {QStringLiteral("Haftalık"), QStringLiteral("haftalik")}};
  for (const auto &[ad, anahtar] : turler) {
    const QString a = anahtar;
    auto *t = turDugmesi(
        ad, s.tur == a, [this, a] { degistir([a](OneriDurumu &x) { x.tur = a; }); }, false, satir1);
    t->setObjectName(QStringLiteral("tur_") + a);
    s1->addWidget(t);
  }
  if (s.tur == QLatin1String("parttime")) {
    s1->addWidget(
        etiket(s.partTimeKipi == QLatin1String("gun")
                   ? QStringLiteral("Seçilen günlerde ") + g_.k +
                         QStringLiteral(" eksik olan saatler (en az 2 saat):")
                   : QStringLiteral("Düzenli ") + g_.k +
                         QStringLiteral("dan sonra haftanın en az 6 gününde tekrar eden eksik saatler (en az "
                                        "2 saat, haftalık program olarak yazılır):"),
               false, satir1, tema::renk(tema::Rol::metinIkincil).name()));
  } else {
    const bool haftalik = s.tur == QLatin1String("haftalik");
    if (haftalik) s1->addWidget(etiket(QStringLiteral("Düzenli "), true, satir1));
    s1->addWidget(sayiKutusu(
        QStringLiteral("vardiya") + s.tur, haftalik ? s.haftalikSaat : s.gunlukSaat, 24,
        [this, haftalik](int n) {
          degistir([haftalik, n](OneriDurumu &x) { (haftalik ? x.haftalikSaat : x.gunlukSaat) = n; });
        },
        satir1));
    s1->addWidget(etiket(haftalik ? QStringLiteral(" saat çalışacak ") + g_.ilanAdi + QStringLiteral(" ekle")
                                  : QStringLiteral(" saatlik ") + g_.ilanAdi + QStringLiteral(" ekle"),
                         true, satir1));
  }
  if (g_.oneriler.baglam.yalnizHucre)
    s1->addWidget(etiket(QStringLiteral("· yalnız tabloda seçilen yerler"), false, satir1,
                         tema::renk(tema::Rol::marka).name()));
  if (!g_.kuryeSayfasi && !g_.turlar.isEmpty()) {
    s1->addWidget(etiket(QStringLiteral("İlanda meslek "), false, satir1));
    auto *m = new QComboBox(satir1);
    m->setObjectName(QStringLiteral("ilanMeslegi"));
    m->addItems(g_.turlar);
    m->setCurrentIndex(std::max(0, int(g_.turlar.indexOf(g_.ilanAdi))));
    connect(m, &QComboBox::activated, this, [this, m](int i) {
      const QString t = m->itemText(i);
      degistir([t](OneriDurumu &x) { x.ilanMeslegi = t; });
    });
    s1->addWidget(m);
  }
  ustDuzen_->addWidget(satir1);
}

// 2. Part-time modes and weekdays.
void OneriKutusu::partTimeSatiri(QWidget *ic) {
  const OneriDurumu &s = g_.durum;
  const SecimBaglami &b = g_.oneriler.baglam;
  auto *satir2 = new QWidget(ic);
  auto *s2 = new ogeler::AkisDuzeni(satir2, 6);
  auto *dz = turDugmesi(
      QStringLiteral("Düzenli"), s.partTimeKipi == QLatin1String("duzenli"),
      [this] { degistir([](OneriDurumu &x) { x.partTimeKipi = QStringLiteral("duzenli"); }); }, true, satir2);
  dz->setObjectName(QStringLiteral("kip_duzenli"));
  s2->addWidget(dz);
  auto *sg = turDugmesi(
      QStringLiteral("Seçili gün"), s.partTimeKipi == QLatin1String("gun"),
      [this] { degistir([](OneriDurumu &x) { x.partTimeKipi = QStringLiteral("gun"); }); }, true, satir2);
  sg->setObjectName(QStringLiteral("kip_gun"));
  s2->addWidget(sg);
  if (s.partTimeKipi == QLatin1String("gun")) {
    for (const QString &ad : mesai::gunAdlari()) {
      auto *d = ekip_ortak::ekipDugme(
          mesai::kisaGunAdi(ad), b.partTimeGunleri.contains(ad),
          [this, ad] {
            degistir([ad](OneriDurumu &x) {
              if (!x.partTimeGunleri.removeOne(ad)) x.partTimeGunleri << ad;
            });
          },
          mesai_renkleri::oneri(), std::nullopt, std::nullopt, satir2);
      d->setObjectName(QStringLiteral("ptGun_%1").arg(mesai::gunAdlari().indexOf(ad)));
      s2->addWidget(d);
    }
    if (b.partTimeGunleri.isEmpty())
      s2->addWidget(
          etiket(QStringLiteral("gün seçin"), false, satir2, tema::renk(tema::Rol::metinIkincil).name()));
  }
  ustDuzen_->addWidget(satir2);
}

// 3. The forecast note.
void OneriKutusu::tahminNotu(QWidget *ic) {
  QString yuk = g_.grupYuku                          ? g_.grupYuku->ad
                : g_.grup == QLatin1String("mutfak") ? QStringLiteral("sipariş")
                : g_.grup == QLatin1String("salon")  ? QStringLiteral("açık masa")
                                                     : QStringLiteral("paket");
  QString ayrinti;
  if (g_.ayarlar && g_.grupYuku) {
    const mesai_plani_arka::YukAyari a = mesai_plani_arka::yukAyari(*g_.ayarlar);
    QString birim = g_.grupYuku->birim;
    birim.remove(QStringLiteral("/saat"));
    ayrinti = QStringLiteral(" (bir ") + g_.k + QStringLiteral(" saatte ") +
              ekip_ortak::sayiMetni(a.kapasite) + u' ' + birim + QStringLiteral(", yük varsa en az ") +
              a.enAz + QStringLiteral("; değiştirmek için asistana söyleyin)");
  }
  auto *n = etiket(
      QStringLiteral("Tahmin son 4 haftanın ") + yuk + QStringLiteral(" ortalamasına göre") + ayrinti + u'.',
      false, ic, tema::renk(tema::Rol::metinIkincil).name());
  n->setObjectName(QStringLiteral("tahminNotu"));
  n->setWordWrap(true);
  ustDuzen_->addWidget(n);
}

// 4. No gap: an ad anyway.
void OneriKutusu::elleIlanSatiri(QWidget *ic) {
  const OneriDurumu &s = g_.durum;
  const SecimBaglami &b = g_.oneriler.baglam;
  auto *satir = new QWidget(ic);
  satir->setObjectName(QStringLiteral("elleIlanSatiri"));
  auto *sd = new ogeler::AkisDuzeni(satir, 6);
  sd->addWidget(etiket(QStringLiteral("Eksik görünmüyor. Yine de ilan verin:"), false, satir));
  sd->addWidget(sayiKutusu(
      QStringLiteral("elleIlan"), s.ilanAdedi, 50,
      [this](int n) { degistir([n](OneriDurumu &x) { x.ilanAdedi = n; }); }, satir));
  sd->addWidget(etiket(g_.ilanAdi, false, satir));
  QStringList gunler = b.haftaGunleri;
  if (gunler.isEmpty() && s.tur == QLatin1String("parttime") && s.partTimeKipi == QLatin1String("gun"))
    gunler = s.partTimeGunleri;
  if (gunler.isEmpty()) gunler = mesai::gunAdlari();
  sd->addWidget(ilanDugmesi(b.bas, b.bit, s.ilanAdedi, gunler, std::nullopt, satir));
  ustDuzen_->addWidget(satir);
}

// A kept row goes back; false when there is none under this signature.
bool OneriKutusu::koru(Eskiler &eskiler, const QString &imza) {
  const auto it = eskiler.find(imza);
  if (it == eskiler.end()) return false;
  const Parca p = *it;
  eskiler.erase(it);
  satirDuzeni_->addWidget(p.satir);
  if (p.cizgi) satirDuzeni_->addWidget(p.cizgi);
  parcalar_.append(p);
  return true;
}

void OneriKutusu::yeniParca(const QString &imza, QWidget *satir, bool cizgili) {
  satirDuzeni_->addWidget(satir);
  QFrame *c = nullptr;
  if (cizgili) {
    c = new QFrame(govde_->parentWidget());
    c->setFixedHeight(1);
    c->setStyleSheet(QStringLiteral("background:%1;").arg(mesai_renkleri::oneri().name()));
    satirDuzeni_->addWidget(c);
  }
  parcalar_.append({imza, satir, c});
}

// A suggestion row's frame with its bold text; the caller adds the buttons.
QWidget *OneriKutusu::oneriSatiri(const QString &metin, QWidget *ic, ogeler::AkisDuzeni *&sd) {
  auto *satir = new QWidget(ic);
  satir->setObjectName(QStringLiteral("oneriSatiri"));
  sd = new ogeler::AkisDuzeni(satir, 6);
  auto *m = etiket(metin, true, satir);
  m->setObjectName(QStringLiteral("oneriMetni"));
  sd->addWidget(m);
  return satir;
}

// The weekly shifts (or regular part-time blocks): an own person to assign,
// an ad, a linked agency's first matching day.
void OneriKutusu::haftalikSatirlari(Eskiler &eskiler, QWidget *ic) {
  const OneriDurumu &s = g_.durum;
  const Oneriler &o = g_.oneriler;
  const QList<HaftalikOneri> &l = s.tur == QLatin1String("haftalik") ? o.haftalik : o.duzenli;
  for (const HaftalikOneri &h : l) {
    const QString metin = oneriKisaGunler(h.gunler) + u' ' + saat(h.bas) + QStringLiteral("–") + saat(h.bit) +
                          QStringLiteral(" · ") + QString::number(h.adet) + u' ' + g_.ilanAdi;
    const QList<PlanKisi> adaylar = atamaAdaylari(g_.kisiler, g_.programlar, h.gunler);
    const QString anahtar = QString::number(h.bas) + u'-' + QString::number(h.bit);
    QString secilen = s.atamalar.value(anahtar);
    if (!adaylar.isEmpty() &&
        std::none_of(adaylar.cbegin(), adaylar.cend(), [&](const PlanKisi &k) { return k.tel == secilen; }))
      secilen = adaylar.first().tel;
    QString talepGunu;
    if (g_.kurumVar)
      for (int i = 0; i < 7 && talepGunu.isEmpty(); ++i)
        if (h.gunler.contains(gunAdi(gunEkle(g_.bugun, i)))) talepGunu = gunEkle(g_.bugun, i);
    QStringList parcaImzasi{QStringLiteral("h"),
                            metin,
                            h.gunler.join(u','),
                            anahtar,
                            QString::number(h.adet),
                            secilen,
                            QString::number(g_.mesgul),
                            QString::number(g_.kurumVar),
                            talepGunu};
    for (const PlanKisi &k : adaylar) parcaImzasi << k.tel + u'\x1f' + k.adSoyad;
    const QString imza = parcaImzasi.join(u'\x1e');
    if (koru(eskiler, imza)) continue;
    ogeler::AkisDuzeni *sd = nullptr;
    QWidget *satir = oneriSatiri(metin, ic, sd);
    if (!adaylar.isEmpty()) {
      auto *kutu = new QComboBox(satir);
      kutu->setObjectName(QStringLiteral("atamaAdayi"));
      for (const PlanKisi &k : adaylar) kutu->addItem(k.adSoyad, k.tel);
      kutu->setCurrentIndex(int(kutu->findData(secilen)));
      connect(kutu, &QComboBox::activated, this, [this, kutu, anahtar](int i) {
        const QString tel = kutu->itemData(i).toString();
        degistir([anahtar, tel](OneriDurumu &x) { x.atamalar.insert(anahtar, tel); });
      });
      sd->addWidget(kutu);
      const QStringList gunler = h.gunler;
      const int bas = h.bas, bit = h.bit;
      auto *ata = cizgiliDugme(
          QStringLiteral("Ata"), tema::renk(tema::Rol::marka),
          [this, secilen, gunler, bas, bit] {
            if (e_.ata) e_.ata(secilen, gunler, bas, bit);
          },
          satir, false, !g_.mesgul);
      ata->setObjectName(QStringLiteral("ata"));
      sd->addWidget(ata);
    }
    sd->addWidget(ilanDugmesi(h.bas, h.bit, h.adet, h.gunler, std::nullopt, satir));
    if (!talepGunu.isEmpty()) sd->addWidget(talepDugmesi(talepGunu, h.bas, h.bit, h.adet, satir));
    yeniParca(imza, satir, true);
  }
}

// The daily shifts (or the chosen-day part-time gaps): an ad, an agency.
void OneriKutusu::gunlukSatirlari(Eskiler &eskiler, QWidget *ic) {
  const bool parttime = g_.durum.tur == QLatin1String("parttime");
  const QList<GunlukOneri> &l = parttime ? g_.oneriler.seciliGun : g_.oneriler.gunluk;
  for (const GunlukOneri &h : l) {
    const QString metin = kisaTarih(h.g) + u' ' + saat(h.bas) + QStringLiteral("–") + saat(h.bit) +
                          QStringLiteral(" · ") + QString::number(h.adet) + u' ' + g_.ilanAdi +
                          (parttime ? QStringLiteral(" eksik") : QString());
    const QString imza = QStringList{QStringLiteral("g"),
                                     metin,
                                     h.g,
                                     QString::number(h.bas),
                                     QString::number(h.bit),
                                     QString::number(h.adet),
                                     QString::number(g_.kurumVar)}
                             .join(u'\x1e');
    if (koru(eskiler, imza)) continue;
    ogeler::AkisDuzeni *sd = nullptr;
    QWidget *satir = oneriSatiri(metin, ic, sd);
    sd->addWidget(ilanDugmesi(h.bas, h.bit, h.adet, std::nullopt, h.g, satir));
    if (g_.kurumVar) sd->addWidget(talepDugmesi(h.g, h.bas, h.bit, h.adet, satir));
    yeniParca(imza, satir, true);
  }
}

// 6. The cell-selection ad.
void OneriKutusu::secimIlani(Eskiler &eskiler, QWidget *ic) {
  const SecimBaglami &b = g_.oneriler.baglam;
  const bool tek = b.gunler.size() == 1;
  const QString secimMetni = b.gunler.isEmpty()
                                 ? QString()
                                 : QStringLiteral("Seçilenlerle ilan: ") +
                                       (tek ? kisaTarih(b.gunler.first()) : oneriKisaGunler(b.haftaGunleri)) +
                                       u' ' + saat(b.bas) + QStringLiteral("–") + saat(b.bit);
  const QString secimImzasi = QStringList{QStringLiteral("s"),    secimMetni,
                                          b.gunler.join(u','),    b.haftaGunleri.join(u','),
                                          QString::number(b.bas), QString::number(b.bit)}
                                  .join(u'\x1e');
  if (b.gunler.isEmpty() || koru(eskiler, secimImzasi)) return;
  auto *cerceve = new QFrame(ic);
  cerceve->setObjectName(QStringLiteral("secimIlani"));
  cerceve->setStyleSheet(
      QStringLiteral("QFrame#secimIlani{background:%1;border:1px solid %2;border-radius:6px;}")
          .arg(mesai_renkleri::parlak().name(), mesai_renkleri::oneri().name()));
  auto *cd = new ogeler::AkisDuzeni(cerceve, 6);
  cd->setContentsMargins(8, 6, 8, 6);
  auto *m = etiket(secimMetni, true, cerceve);
  m->setObjectName(QStringLiteral("secimIlaniMetni"));
  cd->addWidget(m);
  const std::optional<QString> tarih = tek ? std::optional<QString>(b.gunler.first()) : std::nullopt;
  const std::optional<QStringList> gunler = tek ? std::nullopt : std::optional<QStringList>(b.haftaGunleri);
  auto *ilan = ilanDugmesi(b.bas, b.bit, std::nullopt, gunler, tarih, cerceve, true);
  ilan->setObjectName(QStringLiteral("secimIlanVer"));
  cd->addWidget(ilan);
  yeniParca(secimImzasi, cerceve, false);
}

QList<QWidget *> OneriKutusu::oneriSatirlari() const {
  QList<QWidget *> l;
  for (const Parca &p : parcalar_)
    if (p.satir->objectName() == QLatin1String("oneriSatiri")) l << p.satir;
  return l;
}

QStringList OneriKutusu::satirlar() const {
  QStringList l;
  for (QWidget *s : oneriSatirlari())
    if (auto *m = s->findChild<QLabel *>(QStringLiteral("oneriMetni"))) l << m->text();
  return l;
}

QString OneriKutusu::secilenAday(int satir) const {
  const auto l = oneriSatirlari();
  if (satir < 0 || satir >= l.size()) return {};
  auto *k = l[satir]->findChild<QComboBox *>(QStringLiteral("atamaAdayi"));
  return k ? k->currentData().toString() : QString();
}

}  // namespace mesai_plani
