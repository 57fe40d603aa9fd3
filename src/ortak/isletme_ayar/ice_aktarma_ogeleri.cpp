/*
 * Builds the widgets for matching the columns of imported data to fields: a grid with one selector
 * per column, a preview of the first rows and a small button. A choice in a selector goes out
 * through the owner's callback; the grid does not update the other selectors by itself. The owner
 * hands in the resulting mapping with eslesmeAyarla, which sets the selectors and blocks fields
 * already taken.
 */
#include "ortak/isletme_ayar/ice_aktarma_ogeleri.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QVBoxLayout>
#include <memory>

#include "ortak/ogeler/renk.h"
#include "ortak/ogeler/rol.h"

namespace ice_aktarma {

EslesmeIzgarasi::EslesmeIzgarasi(const QStringList &basliklar, const Eslesme &eslesme,
                                 const QList<Alan> &alanlar, const QString &bosEtiket, Degisti degisti,
                                 bool tekrarYok, QWidget *ust)
    : QWidget(ust) {
  setObjectName(QStringLiteral("eslesmeIzgarasi"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  izgara_ = new QGridLayout(this);
  izgara_->setContentsMargins(0, 0, 0, 0);
  izgara_->setHorizontalSpacing(16);
  izgara_->setVerticalSpacing(4);
  // One callback object shared by all the selectors, so any state it carries is common to every
  // column.
  auto ortak = std::make_shared<Degisti>(std::move(degisti));
  for (int i = 0; i < basliklar.size(); ++i) {
    auto *h = new QWidget(this);
    auto *y = new QHBoxLayout(h);
    y->setContentsMargins(0, 0, 0, 0);
    y->setSpacing(8);
    // A column without a heading is named by its position counted from 1, so index 0 shows "Sütun
    // 1".
    const QString baslik = basliklar[i].isEmpty() ? QStringLiteral("Sütun %1").arg(i + 1) : basliklar[i];
    auto *l = new QLabel(h);
    l->setObjectName(QStringLiteral("sutunBasligi"));
    renk::stilVer(l, QStringLiteral("color:@metinIkincil;"));
    // The text is shortened to the label's greatest width; the tooltip keeps the full heading.
    l->setText(l->fontMetrics().elidedText(baslik, Qt::ElideRight, 160));
    l->setToolTip(baslik);
    l->setMaximumWidth(160);
    y->addWidget(l);
    auto *c = new QComboBox(h);
    c->setObjectName(QStringLiteral("sutun%1").arg(i));
    // The empty choice must stay at index 0 with empty data: the handler below turns empty data
    // into "no field", and eslesmeAyarla falls back to index 0 and starts blocking at 1.
    c->addItem(bosEtiket, QString());
    for (const Alan &a : alanlar) c->addItem(a.etiket, a.anahtar);
    c->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // activated comes only from the user, not from setCurrentIndex, so setting a mapping from code
    // does not call the owner back.
    connect(c, &QComboBox::activated, this, [ortak, c, i](int) {
      const QString a = c->currentData().toString();
      (*ortak)(i, a.isEmpty() ? std::nullopt : std::optional<QString>(a));
    });
    y->addWidget(c, 1);
    hucreler_.append(h);
    seciciler_.append(c);
  }
  // Must be set before eslesmeAyarla, which reads it to decide whether to block taken fields.
  tekrarYok_ = tekrarYok;
  eslesmeAyarla(eslesme);
  yerlestir(1);
}

void EslesmeIzgarasi::eslesmeAyarla(const Eslesme &eslesme) {
  for (int i = 0; i < seciciler_.size(); ++i) {
    QComboBox *c = seciciler_[i];
    const auto secili = eslesme.alan(i);
    // findData gives -1 for a field that is not among the choices; the selector then shows the
    // empty entry.
    const int yer = secili ? c->findData(*secili) : 0;
    c->setCurrentIndex(yer < 0 ? 0 : yer);
    if (!tekrarYok_) continue;
    if (auto *m = qobject_cast<QStandardItemModel *>(c->model()))
      for (int k = 1; k < c->count(); ++k) {
        const auto sutun = eslesme.sutunu(c->itemData(k).toString());
        // A field is open when no column has it or this one does. If column 0 holds a field,
        // column 1 shows it disabled while column 0 keeps it enabled.
        const bool secilir = !sutun || *sutun == i;
        if (m->item(k)->isEnabled() != secilir) m->item(k)->setEnabled(secilir);
      }
  }
}

void EslesmeIzgarasi::resizeEvent(QResizeEvent *e) {
  QWidget::resizeEvent(e);
  // 640 wide gives two columns, 639 one.
  yerlestir(e->size().width() >= 640 ? 2 : 1);
}

void EslesmeIzgarasi::yerlestir(int sutunlar) {
  // Resizes come often, and the cells are laid out again only when the number of columns changes.
  if (sutunlar == sutunlar_) return;
  sutunlar_ = sutunlar;
  for (QWidget *h : hucreler_) izgara_->removeWidget(h);
  // A grid layout does not forget columns it once had. Without this reset the second one would
  // keep its stretch and take half the width after going back to one column.
  for (int k = 0; k < izgara_->columnCount(); ++k) izgara_->setColumnStretch(k, 0);
  // Cells fill row by row: with two columns cell 3 lands in row 1, column 1.
  for (int i = 0; i < hucreler_.size(); ++i) izgara_->addWidget(hucreler_[i], i / sutunlar, i % sutunlar);
  for (int k = 0; k < sutunlar; ++k) izgara_->setColumnStretch(k, 1);
}

QWidget *onizleme(const QStringList &basliklar, const QList<QStringList> &satirlar, QWidget *ust) {
  auto *t = new QTableWidget(ust);
  t->setObjectName(QStringLiteral("onizleme"));
  t->verticalHeader()->hide();
  t->setEditTriggers(QAbstractItemView::NoEditTriggers);
  t->setSelectionMode(QAbstractItemView::NoSelection);
  t->setWordWrap(false);
  renk::stilVer(t, QStringLiteral("QTableWidget{border:1px solid @kenar;border-radius:4px;font-size:12px;"
                                  "gridline-color:@kenar;}"
                                  "QHeaderView::section{font-weight:bold;background:@zemin;padding:4px 8px;"
                                  "border:none;border-bottom:1px solid @kenar;}"));
  t->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  t->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  onizlemeAyarla(t, basliklar, satirlar);
  return t;
}

// Refills a table made by onizleme; a widget that is not a table is left untouched. At most five
// rows are shown, and the headings set the number of columns: a shorter row is filled up with
// empty cells, and values beyond the headings are dropped.
void onizlemeAyarla(QWidget *onizleme, const QStringList &basliklar, const QList<QStringList> &satirlar) {
  auto *t = qobject_cast<QTableWidget *>(onizleme);
  if (!t) return;
  t->clearContents();
  t->setRowCount(std::min<int>(5, static_cast<int>(satirlar.size())));
  t->setColumnCount(static_cast<int>(basliklar.size()));
  t->setHorizontalHeaderLabels(basliklar);
  for (int r = 0; r < t->rowCount(); ++r)
    for (int c = 0; c < t->columnCount(); ++c)
      t->setItem(r, c, new QTableWidgetItem(c < satirlar[r].size() ? satirlar[r][c] : QString()));
  // The heights are summed below, so the rows must have their final size first.
  t->resizeRowsToContents();
  int yukseklik = t->horizontalHeader()->sizeHint().height() + 2 * t->frameWidth();
  for (int r = 0; r < t->rowCount(); ++r) yukseklik += t->rowHeight(r);
  // Room for the horizontal scroll bar is always counted, so it does not cover the last row when
  // it appears.
  if (t->horizontalScrollBar()) yukseklik += t->horizontalScrollBar()->sizeHint().height();
  // With a header of 30, a frame of 1, five rows of 24 and a bar of 15 the sum is 167, so the
  // table stays at 160 and scrolls.
  t->setFixedHeight(std::min(160, yukseklik));
}

QPushButton *kucukDugme(const QString &metin, std::function<void()> eylem, const QString &rol, QWidget *ust) {
  auto *b = new QPushButton(metin, ust);
  b->setObjectName(QStringLiteral("kucukDugme"));
  // Keeps Enter in a dialog from pressing this button.
  b->setAutoDefault(false);
  b->setCursor(Qt::PointingHandCursor);
  b->setMinimumHeight(28);
  ogeler::rol(b, ogeler::Rol::sessiz);
  // A given colour serves both text and border; without one each has its own default.
  const QString r = rol.isEmpty() ? QStringLiteral("@metin/87") : rol;
  const QString kenar = rol.isEmpty() ? QStringLiteral("@kenar") : rol;
  renk::stilVer(b, QStringLiteral("QPushButton{color:%1;border:1px solid %2;font-size:12px;padding:2px 8px;}")
                       .arg(r, kenar));
  // Without an action the button is shown disabled. This must be asked before the action is moved
  // into the connection.
  b->setEnabled(static_cast<bool>(eylem));
  if (eylem) QObject::connect(b, &QPushButton::clicked, b, [e = std::move(eylem)] { e(); });
  return b;
}

}  // namespace ice_aktarma
