// Placeholder: this operation is being written.
