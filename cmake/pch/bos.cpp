// Source of the object library that builds a folder's test PCH.
