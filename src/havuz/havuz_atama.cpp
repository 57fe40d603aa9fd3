// The courier-assignment dialog of a pool package: the general pool with the
// listing form, the shared pools, the listing applicants and the business's
// own couriers, queue first.
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "havuz/havuz_sayfasi.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/panel.h"
#include "ortak/ogeler/rol.h"
#include "ortak/paket/paket_ekleri.h"
#include "ortak/paket/paket_ilan.h"
#include "zemvar/deger.h"

namespace {

// Bold label in the `etiket` role, used for the dialog's own title as well as for the headings
// inside the columns. The font is copied, changed and set back, because a widget hands out its
// font read-only.
QLabel *atamaBaslik(const QString &metin, QWidget *ust) {
  auto *l = new QLabel(metin, ust);
  QFont f = l->font();
  f.setBold(true);
  l->setFont(f);
  ogeler::rol(l, ogeler::Rol::etiket);
  return l;
}

}  // namespace

// Builds the whole dialog, waits for it to close and only then runs what was picked. The column
// builders share one `AtamaDiyalogu`: each button hands its action to `sec`, and the applicants'
// rows also leave their buttons and the warning label in it. `paket` is taken by value, so the
// coroutine keeps its own copy while it is suspended.
QCoro::Task<> HavuzSayfasi::kuryeAta(HavuzPaketi paket) {
  // The page can be destroyed while the dialog is open or a call is running; code that resumes
  // after a wait tests this pointer before it touches the page.
  QPointer<HavuzSayfasi> ben(this);
  const auto yabanci = paket.yabanci();
  const auto ortak = paket.ortak();
  // The shared-pool column is for own packages only. It appears when the package's `ortak` value
  // is "kapali" or "uzak", or when the firm has at least two pools to choose from; a single pool
  // with another `ortak` value gives no column.
  const bool ortakVar =
      !yabanci && ((ortak && (*ortak == QLatin1String("kapali") || *ortak == QLatin1String("uzak"))) ||
                   ortakHavuzlar_.size() > 1);

  auto *dlg = new QDialog(this);
  dlg->setObjectName(QStringLiteral("kuryeAtamaDiyalogu"));
  QString baslik = havuz::adisyonBasligi(paket.ham()).trimmed() + QStringLiteral(" için kurye seçin");
  if (yabanci) {
    const QString f = havuz::str(*yabanci, "firmaAd");
    baslik += QStringLiteral(" · ") + (f.isEmpty() ? QStringLiteral("ortak havuz") : f);
  }
  dlg->setWindowTitle(baslik);
  auto *dis = new QVBoxLayout(dlg);
  auto *bl = atamaBaslik(baslik, dlg);
  bl->setObjectName(QStringLiteral("baslik"));
  dis->addWidget(bl);
  auto *kaydir = new QScrollArea(dlg);
  kaydir->setWidgetResizable(true);
  auto *icerik = new QWidget;
  auto *d = new QVBoxLayout(icerik);
  kaydir->setWidget(icerik);
  dis->addWidget(kaydir, 1);

  // The chosen action runs on the page after the dialog has closed.
  std::function<QCoro::Task<>()> secilen;
  // The action is stored before `accept()`, since accepting ends the wait below. Holding `secilen`
  // by reference works because it lives in the frame of this coroutine, which stays suspended
  // while the buttons can be clicked.
  auto sec = [dlg, &secilen](std::function<QCoro::Task<>()> is) {
    secilen = std::move(is);
    dlg->accept();
  };
  AtamaDiyalogu a{dlg, paket, bool(yabanci), sec, {}, nullptr};
  // Made before the columns: the listing form reads its state and connects to it, and it has to
  // stand above them in the layout.
  QCheckBox *onay = sorumlulukOnayi(a, icerik, d);

  auto *sutunlar = new QWidget(icerik);
  // A plain `QBoxLayout`, not a `QHBoxLayout`, because the direction is decided further down, once
  // the width of the finished columns is known.
  auto *sd = new QBoxLayout(QBoxLayout::LeftToRight, sutunlar);
  sd->setSpacing(14);
  int sutunSayisi = 0;
  if (!yabanci) {
    sd->addWidget(genelHavuzSutunu(a, onay, sutunlar), 1);
    ++sutunSayisi;
  }
  if (ortakVar) {
    sd->addWidget(ortakHavuzSutunu(a, sutunlar), 1);
    ++sutunSayisi;
  }
  sd->addWidget(kendiKuryelerSutunu(a, sutunlar), 1);
  ++sutunSayisi;
  d->addWidget(sutunlar);
  // Connected after the columns are built, because the lambda copies the button list and the label
  // pointer as they are now; a "Seç" added later would not follow the tick. No first call is
  // needed: the box starts ticked, the buttons start enabled and the warning starts hidden.
  connect(onay, &QCheckBox::toggled, dlg,
          [secButonlari = a.secButonlari, onayUyarisi = a.onayUyarisi](bool acik) {
            for (auto *b : secButonlari) b->setEnabled(acik);
            if (onayUyarisi) onayUyarisi->setVisible(!acik);
          });
  auto *vazgec = new QPushButton(QStringLiteral("Vazgeç"), dlg);
  vazgec->setObjectName(QStringLiteral("vazgec"));
  connect(vazgec, &QPushButton::clicked, dlg, &QDialog::reject);
  dis->addWidget(vazgec, 0, Qt::AlignRight);

  // The content never scrolls sideways, where a "Seç" at the end of a row
  // would be out of sight: the dialog is as wide as its columns need side by
  // side, within the screen, and where the screen is narrower they stand
  // under each other.
  kaydir->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  const QWidget *pencere = window();
  const QScreen *ekran = pencere ? pencere->screen() : nullptr;
  // Without a window or screen to ask, the sizes are worked out for 1280 x 720.
  const QSize alan = ekran ? ekran->availableGeometry().size() : QSize(1280, 720);
  // Measured afresh at each call, because the minimum width depends on the direction of the
  // columns. Polishing first lets the style's fonts and margins count, and the vertical scroll
  // bar's width is included even if it does not show, so its appearance cannot squeeze the rows.
  const auto gerekenEn = [&] {
    icerik->ensurePolished();
    const QMargins m = dis->contentsMargins();
    return icerik->minimumSizeHint().width() + kaydir->verticalScrollBar()->sizeHint().width() +
           2 * kaydir->frameWidth() + m.left() + m.right();
  };
  sd->setDirection(QBoxLayout::LeftToRight);
  // Example: three columns that need 1500 px on a 1280 px screen are stacked, and the next call
  // then measures the widest one instead of the sum. A single column has nothing to stack.
  if (sutunSayisi > 1 && gerekenEn() > alan.width()) sd->setDirection(QBoxLayout::TopToBottom);
  // At least 760 px and at most the screen. The lower bound is itself cut to the screen, as
  // `std::clamp` requires low <= high: on a 1280 px screen a need of 600 gives 760, while on a 700
  // px screen both bounds are 700.
  const int en = std::clamp(gerekenEn(), std::min(760, alan.width()), alan.width());
  // As tall as the choices at that width, up to four fifths of the screen,
  // past which they scroll: a few couriers leave no blank half under them.
  const QMargins m = dis->contentsMargins();
  const int cerceve = 2 * kaydir->frameWidth();
  // The width left for the content inside the dialog's margins, the scroll area's frame and the
  // scroll bar. Wrapped labels get taller as they get narrower, so the height below must be asked
  // for at this width.
  const int icEn = en - m.left() - m.right() - cerceve - kaydir->verticalScrollBar()->sizeHint().width();
  const int icerikYuksekligi =
      icerik->hasHeightForWidth() ? icerik->heightForWidth(icEn) : icerik->sizeHint().height();
  const int baslikYuksekligi =
      bl->hasHeightForWidth() ? bl->heightForWidth(en - m.left() - m.right()) : bl->sizeHint().height();
  // Title, content and "Vazgeç" stacked as in `dis`: three items, hence two spacings. With 720 px
  // of screen height the dialog stops at 576 px.
  const int gereken = m.top() + baslikYuksekligi + dis->spacing() + icerikYuksekligi + cerceve +
                      dis->spacing() + vazgec->sizeHint().height() + m.bottom();
  dlg->resize(en, std::min(gereken, alan.height() * 4 / 5));

  const int sonuc = co_await bilesenler::disaTiklayincaKapananBekle(dlg);
  // Leaves without a write on cancel, on a click outside, when the form or the courier note
  // rejected the dialog, or when the page is gone.
  if (sonuc != QDialog::Accepted || !secilen || !ben) co_return;
  // `secilen` has to stay alive until the action ends: the action is a coroutine lambda whose
  // captures live in the function object, not in its own frame.
  co_await secilen();
}

// The disclaimer of a listing, with the listing terms above it for an own
// package without a courier; hidden otherwise (it still enables the choices).
QCheckBox *HavuzSayfasi::sorumlulukOnayi(const AtamaDiyalogu &a, QWidget *icerik, QVBoxLayout *d) {
  // The firm's own disclaimer text when its terms carry one, else the built-in sentence.
  auto *onay = new QCheckBox(ilanKosullari_ && ilanKosullari_->onay
                                 ? *ilanKosullari_->onay
                                 : QStringLiteral("Paket ilanı için sorumluluk reddini onaylıyorum (kurye "
                                                  "ayrı bir esnaf firmasıdır; uyuşmazlık aramızdadır)."),
                             icerik);
  onay->setObjectName(QStringLiteral("sorumluluk"));
  // Ticked from the start, so that the form and the "Seç" buttons are usable at once, also where
  // the box is hidden and the user could not tick it.
  onay->setChecked(true);
  if (!a.paket.kuryeTel && !a.yabanci) {
    if (ilanKosullari_) {
      auto *k = new QLabel(ilanKosullari_->baslik, icerik);
      d->addWidget(k);
      for (const auto &m : ilanKosullari_->maddeler)
        d->addWidget(new QLabel(QStringLiteral("• ") + m, icerik));
    }
    d->addWidget(onay);
  } else {
    // Kept as a hidden child rather than left out, since the caller and the listing form connect
    // to it in every case.
    onay->hide();
  }
  return onay;
}

// The general pool: the listing form.
QWidget *HavuzSayfasi::genelHavuzSutunu(const AtamaDiyalogu &a, QCheckBox *onay, QWidget *ust) {
  QPointer<HavuzSayfasi> ben(this);
  const HavuzPaketi &paket = a.paket;
  const QString profilTuru = profil_ ? havuz::str(*profil_, "profil") : QString();
  // For these two kinds the second heading is dropped, and the form is told to start hidden unless
  // the package already has a listing (`gizli`).
  const bool restoran = profilTuru == QLatin1String("restoran") || profilTuru == QLatin1String("market");
  auto *g = new QWidget(ust);
  g->setObjectName(QStringLiteral("genelHavuz"));
  auto *gd = new QVBoxLayout(g);
  gd->addWidget(atamaBaslik(QStringLiteral("GENEL HAVUZ"), g));
  if (!restoran) gd->addWidget(atamaBaslik(QStringLiteral("Paket ilanına gönder"), g));
  IlanaCikarFormu::Girdiler fg;
  fg.kod = isletme_.kod;
  fg.paketId = paket.id;
  fg.odemeTuru = paket.odemeTuru();
  fg.platform = paket.platform();
  fg.tutar = json::gercek(paket.genelToplam());
  fg.ilan = paket.ilan();
  fg.simdi = simdi_;
  // Only the starting state; later changes arrive through the `toggled` connection below.
  fg.onay = onay->isChecked();
  fg.cariYok = !cariOnayli_;
  fg.gizli = restoran && !paket.ilan();
  if (profil_) fg.esyaModu = havuz_arka::esyaModu(*profil_);
  // Rejecting leaves `secilen` empty, so `kuryeAta` ends here without running a further action.
  fg.bitti = [dlg = a.dlg] { dlg->reject(); };
  auto *form = new IlanaCikarFormu(std::move(fg), g);
  connect(onay, &QCheckBox::toggled, form, &IlanaCikarFormu::onayAyarla);
  // The page's 30 s clock reaches the form, so that the badge ends at `son`.
  connect(saat_, &QTimer::timeout, form, [form, ben] {
    if (ben) form->simdiAyarla(ben->simdi_);
  });
  gd->addWidget(form);
  gd->addStretch();
  return g;
}

// The shared pools: one button, or one for each pool of the firm.
QWidget *HavuzSayfasi::ortakHavuzSutunu(const AtamaDiyalogu &a, QWidget *ust) {
  QPointer<HavuzSayfasi> ben(this);
  const HavuzPaketi &paket = a.paket;
  const auto &sec = a.sec;
  auto *o = new QWidget(ust);
  o->setObjectName(QStringLiteral("ortakHavuz"));
  auto *od = new QVBoxLayout(o);
  od->addWidget(atamaBaslik(QStringLiteral("ORTAK HAVUZ"), o));
  if (ortakHavuzlar_.size() <= 1) {
    auto *b = new QPushButton(QStringLiteral("Paketi ortak havuza at"), o);
    b->setObjectName(QStringLiteral("ortakHavuzaAt"));
    // `paket` and `sec` are references in this method, but capturing them copies the objects, so
    // the click does not depend on the caller's `a`.
    connect(b, &QPushButton::clicked, a.dlg, [ben, paket, sec] {
      sec([ben, paket]() -> QCoro::Task<> {
        if (ben) co_await ben->ortakHavuzaAt(paket);
      });
    });
    od->addWidget(b);
  } else {
    for (const auto &[ad, kodu] : ortakHavuzlar_) {
      auto *b = new QPushButton(ad, o);
      b->setObjectName(QStringLiteral("ortakHavuz-") + kodu);
      const QString firma = isletme_.kod;
      // The init-captures `ad = ad` and `kodu = kodu` turn the structured bindings into real
      // copies, which the inner lambda can capture in turn and which outlive the loop step.
      connect(b, &QPushButton::clicked, a.dlg, [ben, paket, sec, firma, ad = ad, kodu = kodu] {
        sec([ben, paket, firma, ad, kodu]() -> QCoro::Task<> {
          if (!ben) co_return;
          const QString id = paket.id;
          // Plain locals: GCC 12 mishandles temporaries inside a co_await's arguments.
          const QString kilitAnahtari10 = QString::fromUtf8("ortak-") + id;
          const std::function<QCoro::Task<>()> kilitEylemi10 = [firma, id, kodu]() {
            return havuz_arka::ortakHavuzlaraAt(firma, id, QStringList{kodu});
          };
          const QString kilitBasarisi10 =
              QString::fromUtf8("Paket \"") + ad + QString::fromUtf8("\" havuzuna atıldı.");
          co_await ben->calistir(kilitAnahtari10, kilitEylemi10, kilitBasarisi10);
        });
      });
      od->addWidget(b);
    }
  }
  od->addStretch();
  return o;
}

// The own couriers: the listing's applicants first, then the queue and those
// on the way, or why there are none.
QWidget *HavuzSayfasi::kendiKuryelerSutunu(AtamaDiyalogu &a, QWidget *ust) {
  // Takes `a` as non-const because the applicants' rows write their buttons and warning label into
  // it for `kuryeAta` to connect.
  auto *kendi = new QWidget(ust);
  kendi->setObjectName(QStringLiteral("kendiKuryeler"));
  auto *kd2 = new QVBoxLayout(kendi);
  if (const auto it = ilanTalepleri_.constFind(a.paket.id); !a.yabanci && it != ilanTalepleri_.cend())
    ilanBasvurulari(a, *it, kendi, kd2);
  kd2->addWidget(atamaBaslik(QStringLiteral("KENDİ KURYELERİNİZ"), kendi));
  const auto aday = adaylar();
  // The note depends on the own couriers alone; applicants may still be listed above it.
  if (aday.sira.isEmpty() && aday.yolda.isEmpty()) bosKuryeNotu(a.dlg, kendi, kd2);
  for (const auto &k : aday.sira) kd2->addWidget(kuryeDugmesi(a, k, false, kendi));
  for (const auto &k : aday.yolda) kd2->addWidget(kuryeDugmesi(a, k, true, kendi));
  kd2->addStretch();
  return kendi;
}

// The listing's applicants, first come on top, each with its "Seç".
void HavuzSayfasi::ilanBasvurulari(AtamaDiyalogu &a, const IlanTalepleri &talepler, QWidget *kendi,
                                   QVBoxLayout *kd2) {
  QPointer<HavuzSayfasi> ben(this);
  const HavuzPaketi &paket = a.paket;
  const auto &sec = a.sec;
  kd2->addWidget(atamaBaslik(QStringLiteral("PAKET İLANI TALEPLERİ (İLK BAŞVURAN ÜSTTE)"), kendi));
  {
    const double tutar = json::gercek(paket.genelToplam());
    const auto ilan = paket.ilan();
    // Stays empty when the package has no listing or the listing's fee is not a number; the
    // warning is then worked out without a fee.
    const std::optional<double> ucret = ilan ? havuz_arka::ilanUcreti(*ilan) : std::nullopt;
    const auto uyari = paket_ilan::ilanTahsilatUyarisi(
        paket_ilan::ilanOdemeCinsi(paket.odemeTuru(), tutar, paket.platform()), tutar, ucret, false);
    if (uyari) kd2->addWidget(paket_ilan::ilanUyariKutusu(*uyari, kendi));
  }
  a.onayUyarisi = new QLabel(QStringLiteral("Seçmek için üstteki sorumluluk reddini onaylayın."), kendi);
  a.onayUyarisi->setObjectName(QStringLiteral("onayUyarisi"));
  ogeler::rol(a.onayUyarisi, ogeler::Rol::uyari);
  // Hidden to match the ticked disclaimer; `kuryeAta` shows it when the tick is removed.
  a.onayUyarisi->hide();
  kd2->addWidget(a.onayUyarisi);
  const qint64 ilan = talepler.ilan;
  int sira = 0;
  for (const auto &b : talepler.liste) {
    ++sira;
    const QString ad = b.ad;
    const QString tel = b.tel;
    auto *satir = new QFrame(kendi);
    satir->setObjectName(QStringLiteral("basvuru-%1").arg(sira));
    auto *sl = new QHBoxLayout(satir);
    // The label is rich text, so name and detail line are escaped. Both go into one two-argument
    // `arg` call, which fills %2 and %3 in a single pass: a name that contains "%3" stays as
    // written instead of swallowing the detail line.
    auto *metin = new QLabel(QStringLiteral("%1. <b>%2</b><br>%3")
                                 .arg(sira)
                                 .arg((ad.isEmpty() ? tel : ad).toHtmlEscaped(), b.satir.toHtmlEscaped()),
                             satir);
    metin->setObjectName(QStringLiteral("basvuruMetni"));
    metin->setWordWrap(true);
    sl->addWidget(metin, 1);
    if (b.araci) sl->addWidget(new AraciKartiDugmesi(isletme_.kod, *b.araci, b.araciAdi, satir));
    auto *s = new QPushButton(QStringLiteral("Seç"), satir);
    s->setObjectName(QStringLiteral("basvuruSec"));
    // Collected so that the disclaimer can switch all of these buttons together.
    a.secButonlari << s;
    const QString firma = isletme_.kod;
    const QString basari =
        (ad.isEmpty() ? QStringLiteral("Kurye") : ad) + QStringLiteral(" seçildi; paket ona gönderildi.");
    connect(s, &QPushButton::clicked, a.dlg, [ben, sec, firma, ilan, tel, basari] {
      sec([ben, firma, ilan, tel, basari]() -> QCoro::Task<> {
        if (!ben) co_return;
        // Plain locals: GCC 12 mishandles temporaries inside a co_await's arguments.
        const QString kilitAnahtari11 = QString::fromUtf8("ilan-sec-%1").arg(ilan);
        const std::function<QCoro::Task<>()> kilitEylemi11 = [firma, ilan, tel]() {
          return havuz_arka::ilanBasvurusunuSec(firma, ilan, tel);
        };
        const QString kilitBasarisi11 = basari;
        co_await ben->calistir(kilitAnahtari11, kilitEylemi11, kilitBasarisi11);
        // The applications are read again whatever `calistir` returned, so a failed choice
        // refreshes the list too. The page is tested once more because it may have gone during the
        // call.
        if (ben) co_await ben->talepleriOku();
      });
    });
    sl->addWidget(s);
    kd2->addWidget(satir);
  }
}

// No courier to offer: why, with a way to the page that fixes it.
void HavuzSayfasi::bosKuryeNotu(QDialog *dlg, QWidget *kendi, QVBoxLayout *kd2) {
  QLabel *l = nullptr;
  // The order of the cases matters: a business with neither couriers nor a location is sent to the
  // couriers page first. The "hedef" property carries the target page to the button below; the
  // last case sets none, as no page would help, and so gets no button.
  if (kuryeler_.isEmpty()) {
    l = new QLabel(QStringLiteral("Bu işletmenin kayıtlı kuryesi yok. Kuryeler › Kuryeleri ortak kullan "
                                  "ile başka profilinizin kuryesini ekleyin; ortak havuzdaysanız havuzdaki "
                                  "firmalar da bu paketi kendi kuryesiyle alabilir."),
                   kendi);
    connect(l, &QLabel::linkActivated, dlg, [] {});
    l->setProperty("hedef", QStringLiteral("kuryeler"));
  } else if (!merkez_) {
    l = new QLabel(
        QStringLiteral(
            "<u>İşletme konumu kayıtlı değil; kuryeler sıraya giremez. Ayarlar › Konumu belirle</u>"),
        kendi);
    l->setProperty("hedef", QStringLiteral("ayarlar"));
  } else {
    l = new QLabel(
        QStringLiteral("Şu an sırada kurye yok (kuryeleriniz mesaide değil ya da sırada beklemiyor)."),
        kendi);
  }
  l->setObjectName(QStringLiteral("bosKurye"));
  l->setWordWrap(true);
  if (l->property("hedef").isValid()) {
    auto *git = new QPushButton(QStringLiteral("›"), kendi);
    git->setObjectName(QStringLiteral("bosKuryeGit"));
    const Sayfa hedef =
        l->property("hedef").toString() == QLatin1String("kuryeler") ? Sayfa::kuryeler : Sayfa::ayarlar;
    connect(git, &QPushButton::clicked, dlg, [dlg, hedef] {
      // The dialog is closed before the other page opens; the rejection also makes `kuryeAta` end
      // without an action.
      dlg->reject();
      panel::sayfaAc(hedef);
    });
    kd2->addWidget(git, 0, Qt::AlignLeft);
  }
  kd2->addWidget(l);
}

// One own courier: assigns the package (a foreign one is taken from the
// shared pool); full couriers, and side couriers for a foreign package, are
// shown but cannot be chosen.
QPushButton *HavuzSayfasi::kuryeDugmesi(const AtamaDiyalogu &a, const Kurye &k, bool yolda, QWidget *kendi) {
  QPointer<HavuzSayfasi> ben(this);
  const HavuzPaketi &paket = a.paket;
  const auto &sec = a.sec;
  const int maxPaket = kurallar_.maxPaket;
  const auto y = atama::yuk(yukler_, k.tel);
  // A courier without a load record counts as having 0 packages waiting. With a limit of 3, a
  // courier with 2 waiting can be chosen and one with 3 cannot; what is already on the way is not
  // part of this test.
  const bool dolu = (y ? y->bekleyen : 0) >= maxPaket || (a.yabanci && k.tur == QLatin1String("yan"));
  auto *b = new QPushButton(kendi);
  b->setObjectName(QStringLiteral("kurye-") + k.tel);
  b->setText(k.adSoyad() + QLatin1Char(' ') + atama::adaySatiriEki(yolda, y, maxPaket, dolu) +
             (k.tur == QLatin1String("yan") ? QStringLiteral("  Yan") : QString()));
  b->setEnabled(!dolu);
  const QString firma = isletme_.kod;
  // Copies of what the action needs, because `k` belongs to the caller's candidate list, which is
  // gone by the time of the click.
  const KuryeReferansi ref{k.adSoyad(), k.tel, k.tur};
  const bool gizli = atama::bekleyenGizliMi(y, kurallar_.yoldakiBekleyenGizli);
  const bool yabanciPaket = a.yabanci;
  connect(b, &QPushButton::clicked, a.dlg, [ben, sec, firma, ref, gizli, yabanciPaket, paket] {
    sec([ben, firma, ref, gizli, yabanciPaket, paket]() -> QCoro::Task<> {
      if (!ben) co_return;
      const QString id = paket.id;
      // Plain locals: GCC 12 mishandles temporaries inside a co_await's arguments.
      const QString kilitAnahtari12 = QString::fromUtf8("ata-") + id;
      // A foreign package is taken by the courier's phone alone; an own one is assigned with name,
      // phone and kind, plus `gizli`, which plays no part in the foreign case.
      const std::function<QCoro::Task<>()> kilitEylemi12 = [firma, id, ref, gizli,
                                                            yabanciPaket]() -> QCoro::Task<> {
        if (yabanciPaket)
          co_await havuz_arka::ortakHavuzPaketiniAl(firma, id, ref.tel);
        else
          co_await Paketler::ata(firma, id, ref, gizli);
      };
      const QString kilitBasarisi12 =
          QString::fromUtf8("Paket ") + ref.adSoyad + QString::fromUtf8(" kuryesine atandı.");
      const bool tamam = co_await ben->calistir(kilitAnahtari12, kilitEylemi12, kilitBasarisi12);
      // Only a foreign package that was really taken goes on to the local update; after a failure
      // the card must stay as it was.
      if (!tamam || !yabanciPaket || !ben) co_return;
      // The card shows the courier at once, before the next foreign read.
      for (auto &p : ben->yabancilar_) {
        if (p.id != id) continue;
        p = havuz_arka::kuryeyleAlinmis(p, ref.adSoyad.isEmpty() ? ref.tel : ref.adSoyad);
      }
      ben->yenidenCiz();
    });
  });
  return b;
}
