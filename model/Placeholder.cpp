// The data model lands here.
