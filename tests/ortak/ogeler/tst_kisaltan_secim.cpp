// The drop-downs of the forms (AcilirSecim): a long entry is cut with "…",
// in the closed box and in its open list alike, with its full text as the
// tooltip; an entry that fits is drawn whole. The text drawn is read from
// the style the box draws with.
#include <QAbstractItemView>
#include <QComboBox>
#include <QProxyStyle>
#include <QStyleOptionComboBox>
#include <QStyledItemDelegate>
#include <QTest>

#include "ortak/teslim/teslim_firma_ortak.h"

namespace {

// The style the box draws with, noting the texts it is given to draw.
class YaziTutanStil : public QProxyStyle {
 public:
  mutable QStringList yazilar;
  void drawItemText(QPainter *p, const QRect &r, int hiza, const QPalette &pal, bool etkin,
                    const QString &metin, QPalette::ColorRole rol) const override {
    yazilar << metin;
    QProxyStyle::drawItemText(p, r, hiza, pal, etkin, metin, rol);
  }
  void drawControl(ControlElement o, const QStyleOption *s, QPainter *p, const QWidget *w) const override {
    if (o == CE_ComboBoxLabel)
      if (auto *k = qstyleoption_cast<const QStyleOptionComboBox *>(s)) yazilar << k->currentText;
    QProxyStyle::drawControl(o, s, p, w);
  }
};

}  // namespace

class TstKisaltanSecim : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void kisaltir_data() {
    QTest::addColumn<QString>("metin");
    QTest::addColumn<int>("genislik");
    QTest::addColumn<bool>("kesik");
    QTest::newRow("sığan") << QStringLiteral("Kerem Şahin (sabit)") << 400 << false;
    QTest::newRow("uzun") << QStringLiteral("Kerem Şahin (sabit kurye, Kadıköy bölgesi)") << 160 << true;
    QTest::newRow("çok dar") << QStringLiteral("Kerem Şahin (sabit)") << 90 << true;
  }
  void kisaltir() {
    QFETCH(QString, metin);
    QFETCH(int, genislik);
    QFETCH(bool, kesik);
    YaziTutanStil stil;  // outlives the box that draws with it
    QWidget ust;
    auto *secim = new teslim_firma::AcilirSecim<QString>(
        QStringLiteral("Destek kurye"), QStringLiteral("k"),
        {{QString(), QStringLiteral("Seçin")}, {QStringLiteral("k"), metin}}, {}, &ust);
    secim->setFixedWidth(genislik);
    ust.resize(genislik + 20, 120);
    ust.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ust));
    QComboBox *kutu = secim->kutu();
    kutu->setStyle(&stil);
    const auto cizilen = [&] {
      stil.yazilar.clear();
      kutu->repaint();
      return stil.yazilar.isEmpty() ? QString() : stil.yazilar.last();
    };

    // the closed box: cut to its field, and the full text as the tooltip
    QStyleOptionComboBox o;
    o.initFrom(kutu);
    o.currentText = metin;
    const int alan =
        kutu->style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, kutu).width();
    const QString kapali = cizilen();
    QCOMPARE(kapali.endsWith(QChar(0x2026)), kesik);
    QCOMPARE(kapali == metin, !kesik);
    QVERIFY2(kutu->fontMetrics().horizontalAdvance(kapali) <= alan,
             qPrintable(QStringLiteral("\"%1\" %2 px alana sığmıyor").arg(kapali).arg(alan)));
    QCOMPARE(kutu->itemData(1, Qt::ToolTipRole).toString(), metin);

    // the open list: no wider than the box, its entries cut with "…"
    kutu->showPopup();
    QWidget *liste = kutu->view()->window();
    QTRY_VERIFY(liste->isVisible());
    QVERIFY2(liste->width() <= kutu->width(),
             qPrintable(QStringLiteral("liste %1 px, kutu %2 px").arg(liste->width()).arg(kutu->width())));
    // its rows drawn as a list's, which cut at the end (the menu-like rows
    // of the default popup cut in the middle: "Kerem …rtalı)")
    QVERIFY(qobject_cast<QStyledItemDelegate *>(kutu->itemDelegate()));
    QCOMPARE(kutu->view()->textElideMode(), Qt::ElideRight);
    QTRY_VERIFY2(kutu->view()->visualRect(kutu->model()->index(1, 0)).width() <= kutu->width(),
                 qPrintable(QStringLiteral("satır %1 px, kutu %2 px")
                                .arg(kutu->view()->visualRect(kutu->model()->index(1, 0)).width())
                                .arg(kutu->width())));
    kutu->hidePopup();
  }
};

QTEST_MAIN(TstKisaltanSecim)
#include "tst_kisaltan_secim.moc"
