// A label for wrapped text that keeps the heights it worked out for the last
// few widths. QLabel lays its text out again on every heightForWidth, and a
// layout asks each of its rows several times per pass (minimum and preferred
// height, at each level of nesting): a table of wrapped cells spent most of
// a redraw there. The heights are forgotten as soon as anything they depend
// on differs (text, font, alignment, wrapping, margins, indent, format);
// everything else is QLabel's own, so style sheets and tests see a QLabel.
#pragma once
#include <QEvent>
#include <QLabel>
#include <array>

namespace ogeler {

class SarilanEtiket : public QLabel {
 public:
  explicit SarilanEtiket(const QString &metin = {}, QWidget *ust = nullptr) : QLabel(metin, ust) {
    setWordWrap(true);
  }

  int heightForWidth(int genislik) const override {
    if (text().isEmpty()) return QLabel::heightForWidth(genislik);
    if (!ayni()) {
      durum_ = {text(), font(), alignment(), wordWrap(), margin(), indent(), contentsMargins(), textFormat()};
      sayi_ = 0;
    }
    for (int i = 0; i < sayi_; ++i)
      if (olculer_[size_t(i)].first == genislik) return olculer_[size_t(i)].second;
    const int y = QLabel::heightForWidth(genislik);
    if (sayi_ < int(olculer_.size())) {
      olculer_[size_t(sayi_++)] = {genislik, y};
    } else {
      olculer_[size_t(sonraki_)] = {genislik, y};
      sonraki_ = (sonraki_ + 1) % int(olculer_.size());
    }
    return y;
  }

 protected:
  bool event(QEvent *olay) override {
    switch (olay->type()) {
      case QEvent::FontChange:
      case QEvent::StyleChange:
      case QEvent::LayoutDirectionChange:
      case QEvent::ScreenChangeInternal:
        sayi_ = 0;
        break;
      default:
        break;
    }
    return QLabel::event(olay);
  }

 private:
  struct Durum {
    QString metin;
    QFont yazi;
    Qt::Alignment hiza;
    bool sar = false;
    int kenar = 0;
    int girinti = 0;
    QMargins icKenar;
    Qt::TextFormat bicim = Qt::AutoText;
  };
  bool ayni() const {
    return sayi_ > 0 && durum_.metin == text() && durum_.yazi == font() && durum_.hiza == alignment() &&
           durum_.sar == wordWrap() && durum_.kenar == margin() && durum_.girinti == indent() &&
           durum_.icKenar == contentsMargins() && durum_.bicim == textFormat();
  }

  mutable Durum durum_;
  mutable std::array<std::pair<int, int>, 4> olculer_{};
  mutable int sayi_ = 0;
  mutable int sonraki_ = 0;
};

}  // namespace ogeler
