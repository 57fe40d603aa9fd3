/* A painted key: its light text and its "#FFF" frame. */
void b(QPainter &p) {
  p.setPen(QColor(0xFF, 0xFF, 0xFF));
  const QString mavi = QStringLiteral("mavi");  // a text for people may name a colour
}
