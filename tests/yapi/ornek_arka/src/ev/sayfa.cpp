// A widget of the home.
void ac() { Oturum::istemci(); }
