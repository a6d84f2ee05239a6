@Page
@EndPage
