// Replaced by the data model.
