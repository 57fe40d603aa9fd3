/*
 * Shows and saves the agreed wage of each employee. oku fills veri_, and ciz rebuilds the section
 * from veri_, mesaj_ and girisler_, the last holding each line's field and chosen unit apart from
 * the stored values. Editing a line only runs satirGuncelle, which compares the two through
 * degisti, while kaydet sends one line, takes the list that comes back and redraws. Typed but
 * unsaved wages therefore survive a redraw caused by another line. Each coroutine checks after its
 * wait that the widget still exists.
 */
#include "muhasebe/muhasebe_maas.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "muhasebe/muhasebe_ortak.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "ortak/ogeler/rol.h"
#include "ortak/stok/stok_ogeleri.h"
#include "ortak/stok/stok_ortak.h"
#include "ortak/teslim/teslim_ilan_ayarlari.h"
#include "tema/tema.h"
#include "zemvar/deger.h"
#include "zemvar/para.h"

namespace muhasebe {

using muhasebe_arka::MaasCalisani;
using ogeler::Rol;

namespace {

// An employee without a unit is shown as monthly. This is only the preselected choice; the stored
// value stays empty until the line is saved.
QString maasBirimi(const MaasCalisani &c) { return c.ucretTuru.value_or(QStringLiteral("aylik")); }

}  // namespace

// An employee with no unit is not counted, although the line preselects monthly. With 30000
// "aylik", 200 "saatlik" and 25000 without a unit, the sum is 30000.
double aylikMaasToplami(const QList<MaasCalisani> &calisanlar) {
  double t = 0;
  for (const MaasCalisani &c : calisanlar)
    if (c.ucretTuru == QLatin1String("aylik")) t += nd(c.ucret);
  return t;
}

MaasBolumu::MaasBolumu(QString kod, QWidget *ust) : QWidget(ust), kod_(std::move(kod)) {
  setObjectName(QStringLiteral("MaasBolumu"));
  duzen_ = new QVBoxLayout(this);
  duzen_->setContentsMargins(0, 0, 0, 0);
  duzen_->setSpacing(8);
  ciz();
  bilesenler::arkada(oku(), this);
}

QCoro::Task<> MaasBolumu::oku() {
  QPointer<MaasBolumu> ben(this);
  std::optional<QList<MaasCalisani>> c;
  try {
    c = co_await muhasebe_arka::maaslar(kod_);
  } catch (...) {
    // The error text is taken inside the handler, before the check of ben, and touches no member.
    const QString m = stok_ortak::stokHata(std::current_exception());
    if (!ben) co_return;
    mesaj_ = m;
    ciz();
    co_return;
  }
  if (!ben) co_return;
  if (!c) {
    // An answer that is no map is a failed read; a list read before stays.
    if (!veri_) {
      mesaj_ = QStringLiteral("İşlem yapılamadı.");
      ciz();
    }
    co_return;
  }
  veri_ = std::move(c);
  ciz();
}

// The pointer leads into veri_ and is valid only until the list is replaced, so it must not be
// kept over a wait.
const MaasCalisani *MaasBolumu::calisan(qint64 id) const {
  if (!veri_) return nullptr;
  for (const MaasCalisani &c : *veri_)
    if (c.id == id) return &c;
  return nullptr;
}

// Text that is no number counts as a change, and so does a missing stored unit, which lets the
// preselected one be saved. With 30000 "aylik" stored, typing 30000 again is no change, while
// picking "saatlik" is. An unknown employee or a line without a field gives false.
bool MaasBolumu::degisti(qint64 id) const {
  const MaasCalisani *c = calisan(id);
  const auto it = girisler_.constFind(id);
  if (!c || it == girisler_.constEnd() || !it->alan) return false;
  const Json v = teslim_ilan_ayarlari::sayiGirdi(it->alan->text());
  if (!v.is_number() || v.get<double>() != nd(c->ucret)) return true;
  return !c->ucretTuru || it->birim != *c->ucretTuru;
}

// Updates one line in place instead of redrawing, so the field being typed in keeps its focus. The
// tick stands only at the line saved last and goes as soon as that line differs from the stored
// values again.
void MaasBolumu::satirGuncelle(qint64 id) {
  if (QPushButton *b = kaydetDugmesi(id)) b->setEnabled(degisti(id));
  if (auto *t = findChild<QLabel *>(QStringLiteral("tamam_") + QString::number(id)))
    t->setText(son_ == id && !degisti(id) ? QStringLiteral(" ✓") : QString());
}

void MaasBolumu::birimSec(qint64 id, const QString &birim) {
  if (!girisler_.contains(id)) return;
  girisler_[id].birim = birim.isEmpty() ? QStringLiteral("aylik") : birim;
  satirGuncelle(id);
}

QCoro::Task<> MaasBolumu::kaydet(MaasCalisani calisan, double ucret, QString tur) {
  QPointer<MaasBolumu> ben(this);
  mesaj_.clear();
  // The id is read before calisan is moved into the call below; it is needed again after the wait.
  const qint64 id = calisan.id;
  std::optional<QList<MaasCalisani>> c;
  try {
    c = co_await muhasebe_arka::maasKaydet(kod_, std::move(calisan), ucret, std::move(tur));
  } catch (...) {
    const QString m = stok_ortak::stokHata(std::current_exception());
    if (!ben) co_return;
    mesaj_ = m;
    ciz();
    co_return;
  }
  if (!ben) co_return;
  // An empty answer keeps the list already shown.
  if (c) veri_ = std::move(c);
  // Dropping the entry makes ciz create a new field filled from veri_. The entries of the other
  // lines stay, with whatever was typed in them.
  if (auto it = girisler_.find(id); it != girisler_.end()) {
    if (it->alan) it->alan->deleteLater();
    girisler_.erase(it);
  }
  son_ = id;
  ciz();
}

void MaasBolumu::ciz() {
  // The wage fields outlive the drawing while they hold a change.
  for (auto &g : girisler_)
    if (g.alan) {
      // The fields are children of the old rows, and Qt deletes children with their parent. Moving
      // them to this widget first keeps them, and their text, when the layout is emptied.
      g.alan->hide();
      g.alan->setParent(this);
    }
  bilesenler::duzeniBosalt(duzen_);
  const auto yazi = [this](const QString &m, Rol r, const QString &olcu = {}) {
    auto *l = new QLabel(m, this);
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    ogeler::rol(l, r, olcu);
    return l;
  };
  // Until a first list arrives, the loading state or the read error stands in for the section,
  // with oku handed over as the way to read again.
  if (!veri_) {
    duzen_->addWidget(OkumaDurumu::cizilen(
        QStringLiteral("yukleniyor"), mesaj_, [this] { return oku(); }, this, this));
    Q_EMIT cizildi();
    return;
  }
  const QList<MaasCalisani> &liste = *veri_;
  if (liste.isEmpty()) {
    auto *k = new stok_ortak::SKart(yazi(QStringLiteral("Henüz çalışan yok."), Rol::ikincil),
                                    QMargins(16, 16, 16, 16), this);
    duzen_->addWidget(k);
    Q_EMIT cizildi();
    return;
  }
  if (!mesaj_.isEmpty()) {
    auto *m = yazi(mesaj_, Rol::hata);
    m->setObjectName(QStringLiteral("mesaj"));
    duzen_->addWidget(m);
  }
  auto *bas = new QLabel(this);
  bas->setObjectName(QStringLiteral("toplam"));
  bas->setTextFormat(Qt::RichText);
  bas->setWordWrap(true);
  bas->setText(QStringLiteral("Aylık maaş toplamı <b>") +
               para::metin(aylikMaasToplami(*veri_)).toHtmlEscaped() +
               QStringLiteral("</b> · Ödeme, avans ve kesinti Muhasebe'de."));
  ogeler::rol(bas, Rol::ikincil);
  duzen_->addWidget(bas);
  auto *kutu = new QFrame(this);
  stok_ortak::kutu(kutu);
  auto *ky = new QVBoxLayout(kutu);
  ky->setContentsMargins(14, 8, 14, 8);
  ky->setSpacing(0);
  bool ilk = true;
  for (const MaasCalisani &c : liste) {
    const qint64 id = c.id;
    if (!ilk) {
      auto *cz = new QFrame(kutu);
      cz->setFrameShape(QFrame::HLine);
      ogeler::rol(cz, Rol::sonuk);
      ky->addWidget(cz);
    }
    ilk = false;
    // The lookup adds an empty entry for an employee seen for the first time. Only then are the
    // field and unit taken from the stored values; an existing entry keeps the user's edits.
    Giris &g = girisler_[id];
    if (!g.alan) {
      g.alan = new QLineEdit(this);
      g.alan->setObjectName(QStringLiteral("ucret_") + QString::number(id));
      g.alan->setText(sayiYazisi(c.ucret));
      g.birim = maasBirimi(c);
    }
    auto *satir = new QWidget(kutu);
    satir->setObjectName(QStringLiteral("maasSatiri"));
    auto *h = new QHBoxLayout(satir);
    h->setContentsMargins(0, 6, 0, 6);
    h->setSpacing(8);
    h->addWidget(yazi(c.adSoyad, Rol::metin, QStringLiteral("font-weight:500;")), 1);
    auto *rozet = yazi(c.tur, Rol::zemin, QStringLiteral("font-size:12px;padding:1px 6px;"));
    rozet->setWordWrap(false);
    h->addWidget(rozet);
    g.alan->setParent(satir);
    stok_ortak::girdi(g.alan, QString());
    g.alan->setFixedWidth(110);
    g.alan->setAlignment(Qt::AlignRight);
    g.alan->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // The field is reused from drawing to drawing. Without this, each redraw would add another
    // textChanged connection and satirGuncelle would run several times per keystroke.
    g.alan->disconnect(this);
    connect(g.alan, &QLineEdit::textChanged, this, [this, id] { satirGuncelle(id); });
    // The field was hidden at the start of ciz, and taking a new parent hides a widget too, so it
    // must be shown explicitly.
    g.alan->show();
    h->addWidget(g.alan);
    auto *birim = new QComboBox(satir);
    birim->setObjectName(QStringLiteral("birim_") + QString::number(id));
    birim->addItem(QStringLiteral("TL / ay"), QStringLiteral("aylik"));
    birim->addItem(QStringLiteral("TL / saat"), QStringLiteral("saatlik"));
    birim->setCurrentIndex(g.birim == QLatin1String("saatlik") ? 1 : 0);
    // activated is emitted only for a choice by the user, so setting the index above does not
    // count as one.
    connect(birim, &QComboBox::activated, this,
            [this, id, birim](int i) { birimSec(id, birim->itemData(i).toString()); });
    h->addWidget(birim);
    auto *kb = new QPushButton(QStringLiteral("Kaydet"), satir);
    kb->setObjectName(QStringLiteral("kaydet_") + QString::number(id));
    ogeler::rol(kb, Rol::birincil, QStringLiteral("font-size:12px;padding:4px 12px;"));
    // The employee, wage and unit are looked up at the moment of the press, not when the line was
    // drawn. A negative number or text that is no number sends nothing. kaydet gets its own copy
    // of the employee, because the list may be replaced while it waits.
    connect(kb, &QPushButton::clicked, this, [this, id] {
      const MaasCalisani *cal = calisan(id);
      const auto it = girisler_.constFind(id);
      if (!cal || it == girisler_.constEnd() || !it->alan) return;
      const Json v = teslim_ilan_ayarlari::sayiGirdi(it->alan->text());
      if (!v.is_number() || v.get<double>() < 0) return;
      bilesenler::arkada(kaydet(*cal, v.get<double>(), it->birim), this);
    });
    h->addWidget(kb);
    auto *tamam = yazi(QString(), Rol::basari);
    tamam->setObjectName(QStringLiteral("tamam_") + QString::number(id));
    tamam->setFixedWidth(24);
    h->addWidget(tamam);
    ky->addWidget(satir);
    // satirGuncelle finds the button and the tick by object name among the children, so it can run
    // only once both are named and placed in the row.
    satirGuncelle(id);
  }
  duzen_->addWidget(kutu);
  Q_EMIT cizildi();
}

QLineEdit *MaasBolumu::ucretAlani(qint64 id) const {
  return findChild<QLineEdit *>(QStringLiteral("ucret_") + QString::number(id));
}

QPushButton *MaasBolumu::kaydetDugmesi(qint64 id) const {
  return findChild<QPushButton *>(QStringLiteral("kaydet_") + QString::number(id));
}

QStringList MaasBolumu::metinler() const {
  QStringList l;
  for (const QLabel *e : findChildren<QLabel *>())
    if (!e->text().isEmpty()) l << e->text();
  return l;
}

}  // namespace muhasebe
