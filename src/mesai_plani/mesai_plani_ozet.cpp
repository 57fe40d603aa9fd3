/*
 * Draws the planner's weekly summary table: one row per person with seven day cells and a week
 * total, 30 people to a page. Every input goes through ayarla to kur, which compares a signature
 * of the visible rows with the last one. When it matches, only the figures are refreshed in place;
 * otherwise the rows are built again. A selected person's row holds a week editor instead of the
 * cells, and a rebuild carries living editors over by tel. Clicks and edits leave through the
 * callbacks in eylemler_.
 */
#include "mesai_plani/mesai_plani_ozet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "ortak/ogeler/bilesenler.h"
#include "tema/mesai_renkleri.h"
#include "tema/tema.h"
#include "zemvar/mesai.h"

namespace mesai_plani {

namespace {
constexpr int kOzetSayfaBoyu = 30;

// Turns an ISO date into day and month, "2024-03-15" into "15.03"; text shorter than ten
// characters comes back unchanged.
QString ozetTarihi(const QString &gun) {
  if (gun.size() < 10) return gun;
  return gun.mid(8, 2) + u'.' + gun.mid(5, 2);
}

QLabel *ozetEtiketi(const QString &metin, QWidget *ust, const QColor &renk, bool kalin = false) {
  auto *l = new QLabel(metin, ust);
  l->setStyleSheet(QStringLiteral("font-size:12px;color:%1;%2")
                       .arg(renk.name(), kalin ? QStringLiteral("font-weight:bold;") : QString()));
  return l;
}
}  // namespace

// A day missing from the map, marked "izin" or with a time dakika can't read gives "izin", so
// callers can choose the colour by comparing with that one word.
QString OzetKutusu::gunMetni(const QMap<QString, mesai::GunSaati> &gunler, const QString &gun) {
  const auto it = gunler.constFind(gun);
  if (it == gunler.cend() || it->baslangic == QLatin1String("izin") || !dakika(it->baslangic) ||
      !dakika(it->bitis))
    return QStringLiteral("izin");
  return it->baslangic + QStringLiteral("–") + it->bitis;
}

// Sums the week in minutes, skipping the same days that gunMetni shows as "izin".
int OzetKutusu::haftaDakikasi(const QMap<QString, mesai::GunSaati> &gunler) {
  int t = 0;
  for (const QString &ad : mesai::gunAdlari()) {
    const auto it = gunler.constFind(ad);
    if (it == gunler.cend() || it->baslangic == QLatin1String("izin")) continue;
    const auto b = dakika(it->baslangic), s = dakika(it->bitis);
    if (!b || !s) continue;
    // An end not after the start falls on the next day: 22:00 to 06:00 is 360 - 1320 + 1440 = 480
    // minutes. Equal times therefore count as a full 24 hours.
    t += *s > *b ? *s - *b : *s - *b + 1440;
  }
  return t;
}

QString OzetKutusu::sureliMetni(const mesai::Sureli &s) {
  return QStringLiteral(" (süreli ") + ozetTarihi(s.bas) + QStringLiteral("–") + ozetTarihi(s.bit) + u')';
}

// Builds just the frame and the scroll area; the rows come with the first ayarla.
OzetKutusu::OzetKutusu(Eylemler e, QWidget *ust) : QFrame(ust), eylemler_(std::move(e)) {
  setObjectName(QStringLiteral("programOzeti"));
  setStyleSheet(
      QStringLiteral("#programOzeti{background:%1;border:1px solid %2;border-radius:8px;}")
          .arg(mesai_renkleri::parlak().name(), tema::renk(tema::Rol::marka, 102).name(QColor::HexArgb)));
  auto *d = new QVBoxLayout(this);
  d->setContentsMargins(12, 12, 12, 12);
  auto *kaydirma = bilesenler::kaydirmaAlani(this);
  // 384 less the 12 px margins above and below.
  kaydirma->setMaximumHeight(384 - 24);
  icerik_ = new QWidget(kaydirma);
  duzen_ = new QVBoxLayout(icerik_);
  duzen_->setContentsMargins(0, 0, 0, 0);
  duzen_->setSpacing(0);
  kaydirma->setWidget(icerik_);
  d->addWidget(kaydirma);
}

// An ordinary row gives nine texts: name, seven days, total. A selected row gives the name alone,
// since its hours sit in the editor. The name is the label's link markup, not the bare name. A tel
// not on the current page gives an empty list.
QStringList OzetKutusu::satirMetinleri(const QString &tel) const {
  for (const Satir &s : satirlar_)
    if (s.tel == tel) {
      QStringList l;
      for (QLabel *e : s.etiketler) l << e->text();
      return l;
    }
  return {};
}

void OzetKutusu::ayarla(const Girdi &g) { kur(g); }

void OzetKutusu::kur(const Girdi &g) {
  const int toplam = int(g.kisiler.size());
  // Pages count from 0, so page 1 starts at person 30; a page past the end gives no rows.
  const QList<PlanKisi> sayfa = g.kisiler.mid(kOzetSayfaBoyu * g.sayfa, kOzetSayfaBoyu);
  QHash<QString, const PlanProgrami *> programlar;
  // The pointers lead into g.programlar and hold only during this call, so none may be kept in a
  // member or a lambda.
  for (const auto &[tel, p] : g.programlar) programlar.insert(tel, &p);
  QStringList imza;
  for (const PlanKisi &k : sayfa) {
    const PlanProgrami *p = programlar.value(k.tel);
    // The signature covers what decides a row's structure: person, name, selection and temporary
    // span. Hours are left out on purpose, so a change of hours alone takes the refresh path
    // below.
    imza << k.tel + u'\x1f' + k.adSoyad + u'\x1f' + (g.bilgi.contains(k.tel) ? u'1' : u'0') + u'\x1f' +
                (p && p->sureli ? sureliMetni(*p->sureli) : QString());
  }
  const QString yeniImza = imza.join(u'\x1e') + (g.kuryeSayfasi ? u'k' : u'c');
  // The total is compared too because the page buttons depend on it: growing from 31 to 61 people
  // adds a page while the rows shown stay the same.
  if (yeniImza == imza_ && toplam == toplam_ && g.sayfa == sayfa_) {
    // The same rows: only their figures change, the editors keep what is typed.
    for (int i = 0; i < satirlar_.size(); ++i) {
      const Satir &s = satirlar_[i];
      const PlanProgrami *p = programlar.value(s.tel);
      const QMap<QString, mesai::GunSaati> gunler = p ? p->gunler : QMap<QString, mesai::GunSaati>{};
      // Must come before the cell loop: a selected row has one label, so the indexes 1 to 8 used
      // below would run past its end.
      if (s.secili) {
        if (HaftalikSaatGirisi *e = duzenleyiciler_.value(s.tel)) e->haftaAyarla(gunler);
        continue;
      }
      for (int d = 0; d < 7; ++d) {
        const QString t = gunMetni(gunler, mesai::gunAdlari()[d]);
        // Index 0 is the name, so day d sits at d + 1 and the total at 8.
        QLabel *l = s.etiketler[d + 1];
        if (l->text() != t) {
          l->setText(t);
          // The colour follows the text, as a day may switch between "izin" and hours.
          l->setStyleSheet(QStringLiteral("font-size:12px;color:%1;")
                               .arg((t == QLatin1String("izin") ? tema::renk(tema::Rol::metinIkincil)
                                                                : mesai_renkleri::hucreYazi())
                                        .name()));
        }
      }
      s.etiketler[8]->setText(sureMetni(haftaDakikasi(gunler)));
    }
    return;
  }
  imza_ = yeniImza;
  toplam_ = toplam;
  sayfa_ = g.sayfa;
  bilesenler::duzeniBosalt(duzen_);
  satirlar_.clear();
  sayfaDugmeleri_ = nullptr;
  // Copied before the clearing so that the row loop can take editors back; the QPointer reads null
  // if an editor has been deleted meanwhile.
  QHash<QString, QPointer<HaftalikSaatGirisi>> eskiler = duzenleyiciler_;
  duzenleyiciler_.clear();
  if (toplam > kOzetSayfaBoyu) {
    auto sec = eylemler_.sayfaSec;
    sayfaDugmeleri_ = new SayfaDugmeleri(
        toplam, g.sayfa,
        [sec](int s) {
          if (sec) sec(s);
        },
        icerik_);
    duzen_->addWidget(sayfaDugmeleri_);
  }
  auto *baslik = new QWidget(icerik_);
  auto *bd = new QHBoxLayout(baslik);
  bd->setContentsMargins(0, 0, 0, 4);
  bd->addWidget(ozetEtiketi(g.kuryeSayfasi ? QStringLiteral("Kurye") : QStringLiteral("Çalışan"), baslik,
                            tema::renk(tema::Rol::metinIkincil)),
                3);
  for (const QString &ad : mesai::gunAdlari())
    bd->addWidget(ozetEtiketi(mesai::kisaGunAdi(ad), baslik, tema::renk(tema::Rol::metinIkincil)), 2);
  bd->addWidget(ozetEtiketi(QStringLiteral("Haftalık"), baslik, tema::renk(tema::Rol::metinIkincil)), 2);
  duzen_->addWidget(baslik);
  const QColor vurgu = tema::renk(tema::Rol::marka);
  for (const PlanKisi &k : sayfa) {
    const PlanProgrami *p = programlar.value(k.tel);
    const QMap<QString, mesai::GunSaati> gunler = p ? p->gunler : QMap<QString, mesai::GunSaati>{};
    const bool secili = g.bilgi.contains(k.tel);
    auto *satir = new QFrame(icerik_);
    satir->setObjectName(QStringLiteral("ozetSatiri"));
    satir->setProperty("tel", k.tel);
    satir->setStyleSheet(QStringLiteral("#ozetSatiri{border-top:1px solid %1;background:%2;}")
                             .arg(tema::renk(tema::Rol::kenar).name(),
                                  secili ? tema::renk(tema::Rol::marka, 26).name(QColor::HexArgb)
                                         : mesai_renkleri::parlak().name()));
    auto *sd = new QHBoxLayout(satir);
    sd->setContentsMargins(0, 4, 0, 4);
    Satir s{k.tel, secili, {}};
    auto *adKutusu = new QWidget(satir);
    auto *ad = new QHBoxLayout(adKutusu);
    ad->setContentsMargins(0, 0, 0, 0);
    ad->setSpacing(0);
    // The label is rich text, so the name is escaped to keep characters such as < or & from being
    // read as markup.
    auto *isim = new QLabel(QStringLiteral("<a href=\"#\">%1</a>").arg(k.adSoyad.toHtmlEscaped()), adKutusu);
    isim->setObjectName(QStringLiteral("ozetAdi"));
    isim->setStyleSheet(QStringLiteral("font-size:12px;font-weight:600;color:%1;").arg(vurgu.name()));
    isim->setTextFormat(Qt::RichText);
    const auto git = eylemler_.kisiyeGit;
    const QString tur = k.tur, tel = k.tel;
    connect(isim, &QLabel::linkActivated, isim, [git, tur, tel] {
      if (git) git(tur, tel);
    });
    ad->addWidget(isim);
    if (p && p->sureli)
      ad->addWidget(ozetEtiketi(sureliMetni(*p->sureli), adKutusu, mesai_renkleri::sureli()));
    ad->addStretch(1);
    s.etiketler << isim;
    sd->addWidget(adKutusu, 3);
    if (secili) {
      HaftalikSaatGirisi *e = eskiler.value(k.tel);
      if (e) {
        // Moving the editor into the new row takes it out of the old one, so it doesn't go when
        // that row is deleted, and text being typed can survive the rebuild.
        e->setParent(satir);
        e->haftaAyarla(gunler);
      } else {
        const auto yaz = eylemler_.haftayiYaz;
        e = new HaftalikSaatGirisi(
            gunler,
            [yaz, tel](const TaslakGunleri &h) {
              if (yaz) yaz(tel, h);
            },
            satir);
      }
      // setParent hides a widget, so a reused editor has to be shown again.
      e->show();
      duzenleyiciler_.insert(k.tel, e);
      // Stretch 16 equals seven day columns and the total at 2 each, which keeps the editor under
      // the header's columns.
      sd->addWidget(e, 16);
    } else {
      for (const QString &gun : mesai::gunAdlari()) {
        const QString t = gunMetni(gunler, gun);
        auto *l = ozetEtiketi(
            t, satir,
            t == QLatin1String("izin") ? tema::renk(tema::Rol::metinIkincil) : mesai_renkleri::hucreYazi());
        s.etiketler << l;
        sd->addWidget(l, 2);
      }
      auto *top = ozetEtiketi(sureMetni(haftaDakikasi(gunler)), satir, mesai_renkleri::hucreYazi(), true);
      s.etiketler << top;
      sd->addWidget(top, 2);
    }
    duzen_->addWidget(satir);
    satirlar_.append(s);
  }
  // Editors not taken over belong to people deselected or no longer on this page; the null check
  // skips those already deleted.
  for (auto it = eskiler.cbegin(); it != eskiler.cend(); ++it)
    if (!duzenleyiciler_.contains(it.key()) && it.value()) bilesenler::cikarSonraSil(it.value());
}

}  // namespace mesai_plani
