// The screen pieces of the import boxes: the column matching grid, the
// preview table and the small button.
#pragma once
#include <QList>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

#include "isletme_ayar/ice_aktarma_modeli.h"
#include "ortak/ogeler/rol.h"

class QComboBox;
class QGridLayout;

namespace ice_aktarma {

// One cell per file column: the header (grey, cut to 160 with the whole text
// as its tooltip; "Sütun N" when empty) beside a dropdown of the no-field
// entry and the offered fields. Two cells to a line from a width of 640, one
// below it. With `tekrarYok` a field that another column has is disabled.
class EslesmeIzgarasi : public QWidget {
  Q_OBJECT
 public:
  using Degisti = std::function<void(int sutun, std::optional<QString> alan)>;
  EslesmeIzgarasi(const QStringList &basliklar, const Eslesme &eslesme, const QList<Alan> &alanlar,
                  const QString &bosEtiket, Degisti degisti, bool tekrarYok = false, QWidget *ust = nullptr);
  // Each dropdown set to its column's field of `eslesme` (and, with
  // `tekrarYok`, the fields of the other columns disabled), as a grid built
  // with it shows them.
  void eslesmeAyarla(const Eslesme &eslesme);
  QComboBox *secici(int sutun) const { return seciciler_.value(sutun); }
  int sutunSayisi() const { return sutunlar_; }

 protected:
  void resizeEvent(QResizeEvent *e) override;

 private:
  void yerlestir(int sutunlar);
  QGridLayout *izgara_ = nullptr;
  QList<QWidget *> hucreler_;
  QList<QComboBox *> seciciler_;
  bool tekrarYok_ = false;
  int sutunlar_ = 0;
};

// The first 5 rows under a bold header, in a bordered box at most 160 high
// that scrolls both ways.
QWidget *onizleme(const QStringList &basliklar, const QList<QStringList> &satirlar, QWidget *ust = nullptr);
// Sets a preview made by onizleme to other headers and rows, as onizleme
// would have made it.
void onizlemeAyarla(QWidget *onizleme, const QStringList &basliklar, const QList<QStringList> &satirlar);

// An outlined compact button of text 12, at least 28 high: white with a
// light outline and a softened main text, or the look of `rol`; disabled
// without an action.
QPushButton *kucukDugme(const QString &metin, std::function<void()> eylem,
                        std::optional<ogeler::Rol> rol = {}, QWidget *ust = nullptr);

}  // namespace ice_aktarma
